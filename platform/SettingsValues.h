#pragma once
#include <QString>

#include "CSettingsStore.h"
#include "ZvBinary.h"

namespace zv {

// The value forms that several settings groups share.

// A colour kept as 4 binary bytes: a stored value of at least 4 bytes replaces *color, anything else
// keeps it.
void LoadColor(const CSettingsStore& store, const QString& section, const QString& key, ColorRef* color);
void SaveColor(CSettingsStore& store, const QString& section, const QString& key, ColorRef color);

// A font kept as the 60-byte LOGFONT: a stored value of at least 60 bytes replaces *font, anything else
// keeps it.
void LoadFont(const CSettingsStore& store, const QString& section, const QString& key, LogFontData* font);
void SaveFont(CSettingsStore& store, const QString& section, const QString& key, const LogFontData& font);

// An amount with one decimal, kept as the whole number of tenths (cut toward zero).
double LoadAmount(const CSettingsStore& store, const QString& section, const QString& key, int defaultTenths);
void SaveAmount(CSettingsStore& store, const QString& section, const QString& key, double amount);
int AmountToTenths(double amount);

}  // namespace zv
