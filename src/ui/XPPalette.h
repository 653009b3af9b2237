#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace manad::ui {

// The restyler's named colours ("clEditBorder", "clBtnFaceLight", ...) with their defaults.
class XPPalette {
public:
    struct Entry {
        const char* name;
        QColor color;
    };

    // Every entry at its default; never fails.
    XPPalette();

    // The colour of a named entry; an unknown name gives black.
    QColor color(const char* name) const;
    // Sets the entry whose name equals id exactly; returns false (and changes nothing) for others.
    bool changeColor(const QString& id, const QColor& color);
    const std::array<Entry, 30>& entries() const { return m_entries; }

private:
    std::array<Entry, 30> m_entries;
};

}  // namespace manad::ui
