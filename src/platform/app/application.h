#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace tessarine {

// The application with the default error box: an exception that escapes any
// event handler is shown in a message box captioned with the application's
// display name, with the error icon and OK, and the event loop goes on.
// Qt's own texts (standard buttons, file dialogs) follow the user's locale.
class Application : public QApplication {
    Q_OBJECT

public:
    using ErrorPresenter = std::function<void(const QString& title, const QString& text)>;

    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for an error caught at some other boundary.
    static void ShowError(const std::exception& error);
    static void ShowErrorText(const QString& text);

    // Replaces how errors are shown (tests); an empty presenter restores the box.
    static void setErrorPresenter(ErrorPresenter presenter);
};

}  // namespace tessarine
