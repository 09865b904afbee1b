#include "SettingsValues.h"

#include <limits>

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
    const double tenths = std::trunc(amount * 10.0 + (amount >= 0 ? 1e-7 : -1e-7));
    // Converting a double outside int's range is undefined: such amounts are kept at the range's ends.
    if (std::isnan(tenths)) return 0;
    if (tenths >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (tenths <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(tenths);
}

double LoadAmount(const CSettingsStore& store, const QString& section, const QString& key,
                  int defaultTenths) {
    return store.GetInt(section, key, defaultTenths) / 10.0;
}

void SaveAmount(CSettingsStore& store, const QString& section, const QString& key, double amount) {
    store.PutInt(section, key, AmountToTenths(amount));
}

}  // namespace zv
