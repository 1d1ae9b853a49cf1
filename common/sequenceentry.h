// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two sequence entries (translation and transcription) share: the
// removal of spaces of every kind and the count of characters.
#include <QString>

namespace common {

// The number of characters of a text, each code point counting once: a
// character outside the Basic Multilingual Plane (an emoji) is one, though it
// takes two UTF-16 units.
qsizetype NombreDeCaracteres(const QString& text);

// Whether a character is a space of any kind: space, tab, line break,
// no-break, thin or ideographic space, zero-width space.
bool EstEspace(QChar c);

// The text with every space of any kind removed.
QString SansEspaces(const QString& text);

} // namespace common
