// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace ui {

// A text of at most Capacity characters: storing a longer text keeps its
// first characters.
template <int Capacity>
class ShortString {
public:
    ShortString() = default;
    ShortString(const QString& s) : text_(s.left(Capacity)) {}
    ShortString& operator=(const QString& s)
    {
        text_ = s.left(Capacity);
        return *this;
    }
    operator const QString&() const { return text_; }
    const QString& str() const { return text_; }
    int length() const { return int(text_.size()); }
    bool isEmpty() const { return text_.isEmpty(); }
    void clear() { text_.clear(); }
    static constexpr int capacity() { return Capacity; }
    bool operator==(const QString& s) const { return text_ == s; }

private:
    QString text_;
};

} // namespace ui
