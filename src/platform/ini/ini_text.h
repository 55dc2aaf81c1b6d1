#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarine {

// The text of an INI file in the Windows layout, held as its lines. Every line
// keeps its bytes (Windows-1251) and its own line end as read, so that whatever
// nobody changes (sections, keys, comments, blank lines, bytes that are no text
// at all) is written back byte for byte; lines written anew end with CR LF. A
// UTF-8 byte-order mark at the start is kept apart and written back. Section and key
// names are given in UTF-8 and match regardless of letter case, Cyrillic
// included, as the Windows profile functions match them.
class IniText {
public:
    // Values longer than this are cut when read, as the Windows functions
    // return them into a buffer of 2048 characters.
    static constexpr std::size_t MaxValueLength = 2047;

    IniText() = default;

    // CR LF, LF and CR alone each end a line.
    static IniText Parse(std::string_view bytes);

    // The text as read, with the changes made since.
    std::string Serialize() const;

    // The value (UTF-8) of the first matching key in the sections of that name,
    // blanks around it removed, enclosing quotes removed, cut to MaxValueLength;
    // nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Removes every section of that name: its header and each line up to the
    // next section header, in one pass over the text. Returns whether anything
    // was removed.
    bool EraseSection(std::string_view section);

    // Replaces the key's value, or adds the key at the end of the section, or
    // adds the section at the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class LineKind { Other, Blank, Section, Key };
    struct Line {
        std::string bytes;   // without the line end
        std::string ending;  // "\r\n", "\n", "\r", or none on a last line
        LineKind kind = LineKind::Other;
        QString foldedName;  // of a section or a key, for matching
    };

    static Line MakeLine(std::string bytes, std::string ending = "\r\n");
    static QString FoldedName(std::string_view utf8Name);

    // Index of the header of each section of that name, in file order.
    std::vector<std::size_t> SectionStarts(const QString& foldedSection) const;
    std::size_t SectionEnd(std::size_t headerIndex) const;
    // Puts a new line before the index; a last line without a line end gets one.
    void Insert(std::size_t index, Line line);

    bool byteOrderMark_ = false;
    std::vector<Line> lines_;
};

}  // namespace tessarine
