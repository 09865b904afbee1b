#include "SettingsValues.h"

#include <cmath>

namespace zv {

void LoadColor(const CSettingsStore& store, const QString& section, const QString& key, ColorRef* color) {
    ColorRefFromBytes(store.GetBinary(section, key), color);
}

void SaveColor(CSettingsStore& store, const QString& section, const QString& key, ColorRef color) {
    store.PutBinary(section, key, ColorRefToBytes(color));
}

void LoadFont(const CSettingsStore& store, const QString& section, const QString& key, LogFontData* font) {
    LogFontData::FromBytes(store.GetBinary(section, key), font);
}

void SaveFont(CSettingsStore& store, const QString& section, const QString& key, const LogFontData& font) {
    store.PutBinary(section, key, font.ToBytes());
}

int AmountToTenths(double amount) {
    // The small bias keeps amounts such as 2.3 (22.999... tenths in binary) from losing a tenth each time
    // they are saved; genuine fractions of a tenth are still cut.
    const double tenths = amount * 10.0;
    return static_cast<int>(std::trunc(tenths + (tenths >= 0 ? 1e-7 : -1e-7)));
}

double LoadAmount(const CSettingsStore& store, const QString& section, const QString& key,
                  int defaultTenths) {
    return store.GetInt(section, key, defaultTenths) / 10.0;
}

void SaveAmount(CSettingsStore& store, const QString& section, const QString& key, double amount) {
    store.PutInt(section, key, AmountToTenths(amount));
}

}  // namespace zv
