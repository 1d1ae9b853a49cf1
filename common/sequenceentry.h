// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two sequence entries (translation and transcription) and the
// question's answer field share: the removal of spaces of every kind and of
// invisible characters, the count of characters, and the notice that an
// entry is full.
#include <QString>

namespace common {

// The number of characters of a text, each code point counting once: a
// character outside the Basic Multilingual Plane (an emoji) is one, though it
// takes two UTF-16 units.
qsizetype NombreDeCaracteres(const QString& text);

// Whether a character (a code point) is invisible: a control character (NUL,
// escape...) or a format character, which has no shape of its own but may
// change how the text around it is shown: the direction marks and
// embeddings (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the
// zero-width spaces and joiners, the soft hyphen, the byte-order mark...
// A pasted NUL shows as a gap, a right-to-left override shows AUGGCUUAA
// backwards: the pupil cannot see what the entry holds.
bool EstInvisible(char32_t c);

// Whether a character is a space of any kind (space, tab, line break,
// no-break, thin or ideographic space, zero-width space) or invisible.
bool EstEspace(QChar c);

// The text with every space of any kind and every invisible character
// removed.
QString SansEspaces(const QString& text);

// The text with only its invisible characters removed.
QString SansInvisibles(const QString& text);

// What the information bar says when an entry of `limite` characters cut what
// was typed or pasted into it: "Au plus 33 nucléotides : la suite a été
// ignorée !".
QString AvisLimite(int limite);
// Whether that notice, shown in the information bar as `info`, stays when a
// key is released in the entry: as long as the entry holding `saisie` is
// still full.  Any other message goes at a key's release.
bool AvisLimiteReste(const QString& info, const QString& saisie, int limite);

} // namespace common
