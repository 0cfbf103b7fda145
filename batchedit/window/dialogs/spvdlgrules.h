#pragma once
// The decisions of the editor's small dialogs, kept apart from the widgets so they can be checked
// without a window.

#include <QChar>
#include <QString>

// Whether a new file mask (`mask`) or a new prefix or suffix takes the typed character `c` into a
// text that, apart from the selection the key replaces, reads `rest`: never a character a name
// may not hold, and in a mask no second ".".
bool NN_KeyAllowed(bool mask, const QString& rest, QChar c);
// The check of a whole text when it is accepted: 0 when fit; for a mask 68 (no extension) or 69
// ("*" or "?" in the extension); -1 when it holds a refused character (a pasted text).
int NN_Check(bool mask, const QString& text);

// The position of the first character of `mask` that a file-number mask may not hold, -1 when
// there is none.
int MD_FirstBadChar(const QString& mask);

// The pattern of the outputs of a procedure that writes several files per input: the output path
// without its extension, "#*", then "." and the extension ("out/a.sgy" gives "out/a#*.sgy").
// The extension starts at the file name's first dot; a name without one gives path + "#*".
QString OL_Pattern(const QString& outputPath);

// Whether the sort bar button `tag` (1..7) is enabled for the focused `row` (-1 none) of `count`
// rows, with `remembered` the row "Переместить" remembered (-1 none).
bool SB_ButtonEnabled(int tag, int row, int count, int remembered);
