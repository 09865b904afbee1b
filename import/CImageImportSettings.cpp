#include "CImageImportSettings.h"

#include <QStringList>

#include "CSettingsStore.h"
#include "ZvText.h"

namespace zv {

namespace {

const QString kSection = QStringLiteral("Import");

}  // namespace

void CImageImportSettings::Load(const CSettingsStore& store, const std::function<bool(qint32)>& isKeyword) {
    folder = store.GetString(kSection, QStringLiteral("Path"));
    medium = store.GetInt(kSection, QStringLiteral("Medium"), -1);
    dateText = store.GetString(kSection, QStringLiteral("Datum"));
    timeText = store.GetString(kSection, QStringLiteral("Time"));
    dateNote = store.GetString(kSection, QStringLiteral("DatumNote"));
    place = store.GetString(kSection, QStringLiteral("Ort"));
    title = store.GetString(kSection, QStringLiteral("Titel"));
    description = store.GetString(kSection, QStringLiteral("Beschreibung"));
    keywords.clear();
    for (const QString& token : store.GetString(kSection, QStringLiteral("Stichwort")).split(u'#')) {
        if (token.isEmpty()) continue;
        const qint32 nr = AtoI(token);
        if (isKeyword(nr)) keywords.push_back(nr);
    }
    fileName = store.GetString(kSection, QStringLiteral("Filename"));
    numbering = store.GetInt(kSection, QStringLiteral("BildNrType"), 0);
    nextNumber = store.GetString(kSection, QStringLiteral("BildNrNext"));
    prefix = store.GetString(kSection, QStringLiteral("Vorspann"));
    showImage = store.GetInt(kSection, QStringLiteral("ShowImage"), 1) != 0;
    fileOperation = store.GetInt(kSection, QStringLiteral("FileOperation"), 1);
    hideImported = store.GetInt(kSection, QStringLiteral("NotImportedOnly"), 0) != 0;
    quality = store.GetInt(kSection, QStringLiteral("Quality"), 0);
    online = store.GetInt(kSection, QStringLiteral("OnlineDB"), 1) != 0;
    keywordTree = store.GetString(kSection, QStringLiteral("KeywordTree"));
}

void CImageImportSettings::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutString(kSection, QStringLiteral("Path"), folder);
    store.PutInt(kSection, QStringLiteral("Medium"), medium);
    store.PutString(kSection, QStringLiteral("Datum"), dateText);
    store.PutString(kSection, QStringLiteral("Time"), timeText);
    store.PutString(kSection, QStringLiteral("DatumNote"), dateNote);
    store.PutString(kSection, QStringLiteral("Ort"), place);
    store.PutString(kSection, QStringLiteral("Titel"), title);
    store.PutString(kSection, QStringLiteral("Beschreibung"), description);
    QStringList numbers;
    for (const qint32 nr : keywords) numbers << QString::number(nr);
    store.PutString(kSection, QStringLiteral("Stichwort"), numbers.join(u'#'));
    store.PutString(kSection, QStringLiteral("Filename"), fileName);
    store.PutInt(kSection, QStringLiteral("BildNrType"), numbering);
    store.PutString(kSection, QStringLiteral("BildNrNext"), nextNumber);
    store.PutString(kSection, QStringLiteral("Vorspann"), prefix);
    store.PutInt(kSection, QStringLiteral("ShowImage"), showImage ? 1 : 0);
    store.PutInt(kSection, QStringLiteral("FileOperation"), fileOperation);
    store.PutInt(kSection, QStringLiteral("NotImportedOnly"), hideImported ? 1 : 0);
    store.PutInt(kSection, QStringLiteral("Quality"), quality);
    store.PutInt(kSection, QStringLiteral("OnlineDB"), online ? 1 : 0);
    store.PutString(kSection, QStringLiteral("KeywordTree"), keywordTree);
}

}  // namespace zv
