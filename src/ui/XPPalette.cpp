/*
 * Holds the thirty named colours in a fixed array that the constructor fills once. Lookups scan it
 * linearly by name: reads compare C strings, and writes compare a QString against the Latin-1
 * name, so names are case-sensitive and must match exactly. No entry is ever added or removed
 * after construction; changeColor only overwrites the colour of an existing entry.
 */
#include "ui/XPPalette.h"

#include <cstring>

namespace manad::ui {

XPPalette::XPPalette()
    : m_entries{{
          {"clEditBorder", {117, 157, 195}},
          {"clBtnFaceShadow", {227, 227, 219}},
          {"clBtnFaceLight", {244, 244, 238}},
          {"clBtnBorder", {0, 60, 116}},
          {"clBtnGrayText", {161, 161, 146}},
          {"clBtnFaceSilver", {205, 204, 223}},
          {"clCheckBorder", {28, 81, 128}},
          {"clCheckMark", {33, 161, 33}},
          {"clCheckMarkGrayed", {115, 193, 114}},
          {"clGroupBoxBorder", {172, 168, 153}},
          {"clGroupBoxTitle", {40, 77, 166}},
          {"clProgressBorder", {104, 104, 104}},
          {"clProgressBackground", {255, 255, 255}},
          {"clProgressBar", {22, 171, 11}},
          {"clArrowBtnBorder", {165, 185, 231}},
          {"clArrowBtnBorderShadow", {133, 146, 217}},
          {"clArrowBtnBorderDisable", {229, 229, 219}},
          {"clArrowBtnFace", {193, 211, 251}},
          {"clArrowBtnFaceLight", {210, 234, 254}},
          {"clArrowBtnFaceShadow", {147, 172, 242}},
          {"clArrowBtnFaceDisable", {237, 237, 230}},
          {"clArrow", {77, 100, 133}},
          {"clArrowDisable", {201, 201, 194}},
          {"clPageControlBorder", {145, 155, 156}},
          {"clPageControlFace", {248, 247, 246}},
          {"clPageControlTabBorder", {145, 167, 180}},
          {"clStatusBarBorder", {149, 147, 133}},
          {"clGridHeaderFace", {231, 229, 217}},
          {"clGridHeaderBorder", {179, 177, 167}},
          {"clGridHeaderSelected", {229, 151, 0}},
      }} {}

QColor XPPalette::color(const char* name) const {
    // The scan visits the entries in table order and returns the first equal name. No two names in
    // the table are equal, so the order does not change the result. name must not be null, because
    // strcmp is given it directly.
    for (const Entry& entry : m_entries)
        if (std::strcmp(entry.name, name) == 0) return entry.color;
    return Qt::black;
}

bool XPPalette::changeColor(const QString& id, const QColor& color) {
    for (Entry& entry : m_entries) {
        // Compares the QString with the entry's ASCII name without building a new string. Both
        // case and length must match.
        if (id == QLatin1String(entry.name)) {
            entry.color = color;
            return true;
        }
    }
    return false;
}

}  // namespace manad::ui
