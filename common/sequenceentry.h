// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two sequence entries (translation and transcription) and the
// question's answer field share: the removal of spaces of every kind and of
// invisible characters, and the count of characters.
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

} // namespace common
