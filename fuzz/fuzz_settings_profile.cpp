// A settings profile of any content, read by every settings group, the picture list's columns and the
// stored fonts.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <memory>

#include "CAppData.h"
#include "COptionWeb.h"
#include "CPictListRow.h"
#include "CSettingsStore.h"
#include "FontColor.h"
#include "FuzzSupport.h"
#include "SettingsValues.h"
#include "ZvBinary.h"

using namespace zv;

namespace {

// Holds nothing: the profile alone is under test.
class CNoVault : public IPasswordVault {
  public:
    Result Read(const QString&, QString*) override { return Result::kUnavailable; }
    Result Write(const QString&, const QString&) override { return Result::kUnavailable; }
    Result Remove(const QString&) override { return Result::kUnavailable; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = CSettingsStore().FilePath();
    // The profile's folder exists before the first write of the store would make it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(fuzz::Bytes(data, size));
    }
    CAppData appData(std::make_unique<CNoVault>());
    appData.Load();
    CSettingsStore& store = appData.GetSettingsStore();
    CPictListRow rows;
    rows.Load(store);
    rows.BuildSelectList();
    for (int i = 0; i < CPictListRow::kColumns; ++i) rows.BuildOrderBy(i, i % 2 != 0);
    CNoVault vault;
    COptionWeb web;
    web.Load(store, vault);
    for (const QString& key : store.Keys(QStringLiteral("Misc"))) {
        LogFontData font;
        LoadFont(store, QStringLiteral("Misc"), key, &font);
        FontFromLogFont(font);
        LoadAmount(store, QStringLiteral("Misc"), key, 0);
    }
    QFile::remove(path);
    return 0;
}
