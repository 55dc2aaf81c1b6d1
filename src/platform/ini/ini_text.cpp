/*
 * Holds an INI text as a vector of lines, each classified once by MakeLine and carrying a
 * case-folded name, so lookups compare folded names rather than bytes. Parse splits the bytes at
 * each line end and keeps that end beside its line, which lets Serialize rebuild the input
 * exactly. Value and SetValue walk the same sections in the same order, so a value just set is the
 * one read back. Changes only insert, replace or erase whole lines, leaving every other line's
 * bytes untouched.
 */
#include "platform/ini/ini_text.h"

#include "platform/ini/cp1251.h"

#include <algorithm>

namespace tessarine {

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The lines Parse makes of the bytes, counted first so that the lines are
// stored once and never moved.
std::size_t LineCount(std::string_view bytes) {
    // Counts each LF and each CR not followed by LF, plus one for a last line without an end;
    // "a\r\nb" gives 1 + 1 = 2, the number of lines Parse pushes.
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++count;
    }
    return count + (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r' ? 0 : 1);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view value) {
    // A value is unquoted only when both ends hold the same quote mark; "'x\"" stays as it is, and
    // a lone quote, shorter than two characters, also stays.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The value part of a key line, as the Windows functions return it.
std::string_view RawValue(std::string_view line) {
    // Only called on key lines, whose '=' MakeLine has checked, so the value is everything after
    // the first '='; "a=b=c" gives "b=c".
    const std::size_t equals = line.find('=');
    return Trim(line.substr(equals + 1));
}

}  // namespace

QString IniText::FoldedName(std::string_view utf8Name) {
    // Callers pass UTF-8 names while lines hold Windows-1251 ones, which MakeLine converts first;
    // both sides are then folded here, so names compare equal regardless of case.
    return QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size())).toCaseFolded();
}

IniText::Line IniText::MakeLine(std::string bytes, std::string ending) {
    Line line;
    line.ending = std::move(ending);
    const std::string_view trimmed = Trim(bytes);
    if (trimmed.empty()) {
        line.kind = LineKind::Blank;
    } else if (trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
        // A header needs '[' first and some ']' after it; the name is what lies between the '['
        // and the first ']', blanks trimmed, so "[ a ] x" names "a".
        line.kind = LineKind::Section;
        line.foldedName = FoldedName(Cp1251ToUtf8(Trim(trimmed.substr(1, trimmed.find(']') - 1))));
    } else if (trimmed.front() != ';' && trimmed.find('=') != std::string_view::npos) {
        // A key line is any line not starting with ';' that holds '='; its name is the text before
        // the first '='. Lines of neither kind stay Other and are never matched.
        line.kind = LineKind::Key;
        line.foldedName = FoldedName(Cp1251ToUtf8(Trim(trimmed.substr(0, trimmed.find('=')))));
    }
    line.bytes = std::move(bytes);
    return line;
}

IniText IniText::Parse(std::string_view bytes) {
    IniText text;
    if (bytes.starts_with(Utf8ByteOrderMark)) {
        text.byteOrderMark_ = true;
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    }
    // Reserving the exact count keeps the vector from growing while lines are pushed.
    text.lines_.reserve(LineCount(bytes));
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        const std::string_view line = bytes.substr(0, end);
        std::size_t endLength = 0;
        if (end != std::string_view::npos) {
            // Only a CR directly followed by LF is one two-byte end; in "a\rb" the CR alone ends
            // "a" and "b" becomes the next line.
            endLength = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        }
        const std::size_t lineLength = end == std::string_view::npos ? bytes.size() : end;
        text.lines_.push_back(MakeLine(std::string(line), std::string(bytes.substr(lineLength, endLength))));
        bytes.remove_prefix(lineLength + endLength);
    }
    return text;
}

std::string IniText::Serialize() const {
    // The size is summed first so that the output is allocated once.
    std::size_t size = byteOrderMark_ ? Utf8ByteOrderMark.size() : 0;
    for (const Line& line : lines_) size += line.bytes.size() + line.ending.size();
    std::string out;
    out.reserve(size);
    if (byteOrderMark_) out += Utf8ByteOrderMark;
    for (const Line& line : lines_) {
        out += line.bytes;
        out += line.ending;
    }
    return out;
}

void IniText::Insert(std::size_t index, Line line) {
    // Appending after a last line that had no line end would run the new line into it, so that
    // line gets CR LF first; inserting earlier needs no change, because every line before the last
    // has an end.
    if (index == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) {
        lines_.back().ending = "\r\n";
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

std::vector<std::size_t> IniText::SectionStarts(const QString& foldedSection) const {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section && lines_[i].foldedName == foldedSection) {
            starts.push_back(i);
        }
    }
    return starts;
}

std::size_t IniText::SectionEnd(std::size_t headerIndex) const {
    std::size_t end = headerIndex + 1;
    while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
    return end;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    const QString foldedKey = FoldedName(key);
    // Sections of the same name are searched in file order, and the first matching key in any of
    // them wins.
    for (const std::size_t start : SectionStarts(FoldedName(section))) {
        const std::size_t end = SectionEnd(start);
        for (std::size_t i = start + 1; i < end; ++i) {
            if (lines_[i].kind == LineKind::Key && lines_[i].foldedName == foldedKey) {
                const std::string_view value = Unquote(RawValue(lines_[i].bytes));
                // The cut is made on the Windows-1251 bytes, one byte for each character, before
                // conversion to UTF-8.
                return Cp1251ToUtf8(value.substr(0, MaxValueLength));
            }
        }
    }
    return std::nullopt;
}

bool IniText::EraseSection(std::string_view section) {
    const QString folded = FoldedName(section);
    // One pass: each line is kept or dropped as the last header before it says.
    bool inSection = false;
    // Lines before the first header belong to no section and are kept; erasing "a" from "[a]",
    // "x=1", "[b]", "[A]", "z=3" keeps only "[b]".
    const auto kept = std::remove_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        if (line.kind == LineKind::Section) inSection = line.foldedName == folded;
        return inSection;
    });
    const bool erased = kept != lines_.end();
    lines_.erase(kept, lines_.end());
    return erased;
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // The new line has no blanks around '=', whatever the line it replaces had.
    std::string keyLine = Utf8ToCp1251(key) + "=" + Utf8ToCp1251(value);
    const QString foldedKey = FoldedName(key);
    const std::vector<std::size_t> starts = SectionStarts(FoldedName(section));
    if (starts.empty()) {
        // A new section stands apart from what comes before it by one blank line.
        if (!lines_.empty() && lines_.back().kind != LineKind::Blank) {
            // No blank line is added when the text is empty or already ends with a blank line.
            Insert(lines_.size(), MakeLine(std::string()));
        }
        std::string header("[");
        header += Utf8ToCp1251(section);
        header += ']';
        Insert(lines_.size(), MakeLine(std::move(header)));
        Insert(lines_.size(), MakeLine(std::move(keyLine)));
        return;
    }
    // Replaces the first key that Value would return, so a read afterwards gives the new value and
    // later duplicates stay as they are.
    for (const std::size_t start : starts) {
        const std::size_t end = SectionEnd(start);
        for (std::size_t i = start + 1; i < end; ++i) {
            if (lines_[i].kind == LineKind::Key && lines_[i].foldedName == foldedKey) {
                // The line keeps its own line end.
                lines_[i] = MakeLine(std::move(keyLine), std::move(lines_[i].ending));
                return;
            }
        }
    }
    // A new key goes after the last non-blank line of the first such section,
    // so blank lines that separate it from the next one stay where they are.
    std::size_t insertAt = SectionEnd(starts.front());
    while (insertAt > starts.front() + 1 && lines_[insertAt - 1].kind == LineKind::Blank) --insertAt;
    // With "[s]", "k=1", "", "[t]", SectionEnd gives 3, the loop backs up to 2, and the new key
    // lands after "k=1"; the loop never goes above the line after the header.
    Insert(insertAt, MakeLine(std::move(keyLine)));
}

}  // namespace tessarine
