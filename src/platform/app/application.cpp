/*
 * Sends each exception that escapes event delivery, or that is passed in through ShowError, to one
 * presenter. That presenter is a function installed by setErrorPresenter when one is set, and
 * otherwise a modal critical message box titled with the application's display name.
 */
#include "platform/app/application.h"

#include <QMessageBox>

#include "platform/app/qt_translations.h"

namespace tessarine {
namespace {

Application::ErrorPresenter& Presenter() {
    // A function-local static, so every static caller shares one presenter that exists before its
    // first use; it stays empty until setErrorPresenter fills it.
    static Application::ErrorPresenter presenter;
    return presenter;
}

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { InstallQtTranslations(*this); }

bool Application::notify(QObject* receiver, QEvent* event) {
    // An error ends the handler it arose in; the event loop goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(error);
    } catch (...) {
        ShowErrorText(QStringLiteral("Unknown error"));
    }
    // A caught error reports the event as not handled.
    return false;
}

void Application::ShowError(const std::exception& error) { ShowErrorText(QString::fromUtf8(error.what())); }

void Application::ShowErrorText(const QString& text) {
    const QString title = QGuiApplication::applicationDisplayName();
    if (Presenter())
        Presenter()(title, text);
    else
        ShowErrorBox(title, text);
}

void Application::setErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

}  // namespace tessarine
