#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine {

// The text of an INI file in the Windows layout, held as its lines. Every line
// keeps its bytes (Windows-1251) as read, so that sections, keys, comments and
// blank lines nobody changes are written back as they were. Section and key
// names are given in UTF-8 and match regardless of letter case, Cyrillic
// included, as the Windows profile functions match them.
class IniText {
public:
    // Values longer than this are cut when read, as the Windows functions
    // return them into a buffer of 2048 characters.
    static constexpr std::size_t MaxValueLength = 2047;

    IniText() = default;

    // Lines end at LF, with or without CR before it.
    static IniText Parse(std::string_view bytes);

    // Every line ends with CR LF.
    std::string Serialize() const;

    // The value (UTF-8) of the first matching key in the sections of that name,
    // blanks around it removed, enclosing quotes removed, cut to MaxValueLength;
    // nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Removes every section of that name: its header and each line up to the
    // next section header. Returns whether anything was removed.
    bool EraseSection(std::string_view section);

    // Replaces the key's value, or adds the key at the end of the section, or
    // adds the section at the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class LineKind { Other, Blank, Section, Key };
    struct Line {
        std::string bytes;
        LineKind kind = LineKind::Other;
        QString foldedName;  // of a section or a key, for matching
    };

    static Line MakeLine(std::string bytes);
    static QString FoldedName(std::string_view utf8Name);

    // Index of the header of each section of that name, in file order.
    std::vector<std::size_t> SectionStarts(const QString& foldedSection) const;
    std::size_t SectionEnd(std::size_t headerIndex) const;

    std::vector<Line> lines_;
};

}  // namespace tessarine
