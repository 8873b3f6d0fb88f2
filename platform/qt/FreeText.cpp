/*
 * Converts Qt's UTF-16 text to code points and back so that nFctFreeTextCharacter can judge whole
 * characters, trims control characters from a text's ends, and takes the first typed character of
 * a key. FreeTextLineGuard::validate first removes a surrogate half left by the editor's length
 * limit, then rewrites the input through AsFreeTextLine. Because that rewrite may shrink the text,
 * it maps the cursor by converting only the text before the cursor.
 */
#include "platform/qt/FreeText.h"

#include <QLineEdit>

namespace platform {

std::u32string FreeTextCharacters(const QString& text)
{
    std::u32string characters;
    characters.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A pair joins into one code point: D83D DE00 gives 0x1F600, and i steps past both units;
        // a half without its partner is kept as its own unit value.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            characters += QChar::surrogateToUcs4(unit, text[i + 1]);
            ++i;
        } else {
            characters += unit.unicode();
        }
    }
    return characters;
}

QString AsFreeTextLine(const QString& text)
{
    return QString::fromStdU32String(FreeTextLine(FreeTextCharacters(text)));
}

QString WithoutControlsAround(const QString& text)
{
    const auto control = [](QChar unit) { return nFctFreeTextCharacter(unit.unicode()) == FreeTextCharacter::Blank; };
    qsizetype first = 0;
    qsizetype end = text.size();
    // Each UTF-16 unit is judged alone; the end > first test in the second loop means a text of
    // controls only comes out empty without being scanned twice.
    while (first < end && control(text[first]))
        ++first;
    while (end > first && control(text[end - 1]))
        --end;
    return text.mid(first, end - first);
}

QString TypedTextCharacter(const QString& keyText)
{
    const std::u32string characters = FreeTextCharacters(keyText);
    // An empty key text, or one whose first character is not Text, yields an empty string.
    if (characters.empty() || nFctFreeTextCharacter(characters.front()) != FreeTextCharacter::Text)
        return {};
    return QString::fromStdU32String(characters.substr(0, 1));
}

void DropHalfCutByLimit(QString& input, int& pos, int limit)
{
    // With limit 5, input "abcd" plus a high surrogate (5 units) and pos 5, the half goes and pos
    // becomes 4; pos <= size keeps input[pos] from indexing past the end.
    const bool cutAtCursor = input.size() == limit && pos > 0 && pos <= input.size() &&
                             input[pos - 1].isHighSurrogate() && (pos == input.size() || !input[pos].isLowSurrogate());
    if (!cutAtCursor)
        return;
    input.remove(pos - 1, 1);
    --pos;
}

QValidator::State FreeTextLineGuard::validate(QString& input, int& pos) const
{
    // The limit is applied only when the validator's parent is a QLineEdit.
    if (const auto* editor = qobject_cast<const QLineEdit*>(parent()))
        DropHalfCutByLimit(input, pos, editor->maxLength());
    const QString line = AsFreeTextLine(input);
    if (line != input) {
        // A tab or line end is one blank, as is CR LF: the cursor stays
        // after what it stood after.
        pos = static_cast<int>(AsFreeTextLine(input.left(pos)).size());
        input = line;
    }
    // Every input is accepted because it has already been rewritten into one free-text line.
    return Acceptable;
}

} // namespace platform
