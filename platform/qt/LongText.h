#pragma once
#include <QString>

class QFont;

namespace platform {

// The form in which the windows show a text that a file may have brought
// (an axis title, a manufacturer, a product key, a unit text): whole when
// it is at most kLongestShownText UTF-16 units and none of its grapheme
// clusters is longer than kLongestShownCluster; else its start, up to the
// first cluster past either bound, with "…" at its end (a cluster too
// long keeps its first characters, never half of a surrogate pair). A text
// engine lays such a form out at once, however the text was made (a letter
// under thousands of accents, emoji joined by thousands of joiners, long
// right-to-left runs); the model and the file keep the text whole.
inline constexpr int kLongestShownText = 1000;
inline constexpr int kLongestShownCluster = 32;
QString ShownText(const QString& text);

// How a text of any length (an axis title) shows in a list entry or a menu
// entry: whole when it is at most LongTextWidth wide, else cut to that width
// with "..." at its end; the entry then carries the text's shown form in
// its tip. So a long title widens no list, dialog or menu past the screen.

// About 60 average characters of the font.
int LongTextWidth(const QFont& font);
QString ElidedLongText(const QString& text, const QFont& font);

// A text shown as typed in a menu entry (an axis title, a file's path):
// each "&" doubled, so that none marks the next character as the entry's
// key, and each tab a blank, so that none starts a shortcut's text.
QString AsTypedInMenu(const QString& text);

} // namespace platform
