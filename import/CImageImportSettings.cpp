/*
 * Moves the image import choices between memory and one section of the settings store. Load and
 * Save are mirror images: each key, its type and its list separator must agree in both, or a value
 * is lost on the next start. Number lists are kept as text, split by Numbers and built by Joined.
 */
#include "CImageImportSettings.h"

#include <QStringList>

#include "CSettingsStore.h"
#include "ZvText.h"

namespace zv {

namespace {

const QString kSection = QStringLiteral("Import");

// Empty parts are skipped, so "3##7" gives 3 and 7, and an empty text gives an empty list. Order
// and duplicates are kept.
std::vector<qint32> Numbers(const QString& text, QChar separator) {
    std::vector<qint32> numbers;
    for (const QString& token : text.split(separator, Qt::SkipEmptyParts)) numbers.push_back(AtoI(token));
    return numbers;
}

QString Joined(const std::vector<qint32>& numbers, QChar separator) {
    QStringList texts;
    for (const qint32 nr : numbers) texts << QString::number(nr);
    return texts.join(separator);
}

}  // namespace

// Overwrites every member that Save writes. The last argument of GetInt is the value for a key
// that is not stored yet, so a first start gets usable choices.
void CImageImportSettings::Load(const CSettingsStore& store, const std::function<bool(qint32)>& isKeyword) {
    CImageImportInput& c = choices;
    c.folder = store.GetString(kSection, QStringLiteral("Path"));
    c.medium = store.GetInt(kSection, QStringLiteral("Medium"), -1);
    c.dateText = store.GetString(kSection, QStringLiteral("Datum"));
    c.timeText = store.GetString(kSection, QStringLiteral("Time"));
    c.dateNote = store.GetString(kSection, QStringLiteral("DatumNote"));
    c.place = store.GetString(kSection, QStringLiteral("Ort"));
    c.title = store.GetString(kSection, QStringLiteral("Titel"));
    c.description = store.GetString(kSection, QStringLiteral("Beschreibung"));
    // The numbers are appended below, so a second Load would double the list without this.
    c.defaultKeywords.clear();
    for (const qint32 nr : Numbers(store.GetString(kSection, QStringLiteral("Stichwort")), u'#')) {
        // Numbers isKeyword rejects, such as those of keywords that no longer exist, are dropped
        // here. The next Save writes the shortened list, which removes them from the store as
        // well.
        if (isKeyword(nr)) c.defaultKeywords.push_back(nr);
    }
    fileName = store.GetString(kSection, QStringLiteral("Filename"));
    c.numbering = store.GetInt(kSection, QStringLiteral("BildNrType"), CImageImportInput::kFromFileName);
    c.nextNumber = store.GetString(kSection, QStringLiteral("BildNrNext"));
    c.prefix = store.GetString(kSection, QStringLiteral("Vorspann"));
    // Switches are stored as 1 or 0, but any value other than 0 reads as on. This one and OnlineDB
    // start switched on, NotImportedOnly switched off.
    showImage = store.GetInt(kSection, QStringLiteral("ShowImage"), 1) != 0;
    c.fileOperation =
        store.GetInt(kSection, QStringLiteral("FileOperation"), CImageImportInput::kKeepInPlace);
    hideImported = store.GetInt(kSection, QStringLiteral("NotImportedOnly"), 0) != 0;
    c.quality = store.GetInt(kSection, QStringLiteral("Quality"), 0);
    c.online = store.GetInt(kSection, QStringLiteral("OnlineDB"), 1) != 0;
    c.treeNodes.clear();
    for (const qint32 nr : Numbers(store.GetString(kSection, QStringLiteral("KeywordTree")), u'|')) {
        // Negative numbers are left out while 0 stays: "5|-1|0" loads as 5 and 0. Unlike the
        // default keywords, these are not tested with isKeyword.
        if (nr >= 0) c.treeNodes.push_back(nr);
    }
}

void CImageImportSettings::Save(CSettingsStore& store) const {
    const CImageImportInput& c = choices;
    // The batch has to be a named local so that it lives until the end of the function and spans
    // all the writes below; an unnamed temporary would end on this line.
    const CSettingsStore::CBatch batch(store);
    store.PutString(kSection, QStringLiteral("Path"), c.folder);
    store.PutInt(kSection, QStringLiteral("Medium"), c.medium);
    store.PutString(kSection, QStringLiteral("Datum"), c.dateText);
    store.PutString(kSection, QStringLiteral("Time"), c.timeText);
    store.PutString(kSection, QStringLiteral("DatumNote"), c.dateNote);
    store.PutString(kSection, QStringLiteral("Ort"), c.place);
    store.PutString(kSection, QStringLiteral("Titel"), c.title);
    store.PutString(kSection, QStringLiteral("Beschreibung"), c.description);
    store.PutString(kSection, QStringLiteral("Stichwort"), Joined(c.defaultKeywords, u'#'));
    store.PutString(kSection, QStringLiteral("Filename"), fileName);
    store.PutInt(kSection, QStringLiteral("BildNrType"), c.numbering);
    store.PutString(kSection, QStringLiteral("BildNrNext"), c.nextNumber);
    store.PutString(kSection, QStringLiteral("Vorspann"), c.prefix);
    store.PutInt(kSection, QStringLiteral("ShowImage"), showImage ? 1 : 0);
    store.PutInt(kSection, QStringLiteral("FileOperation"), c.fileOperation);
    store.PutInt(kSection, QStringLiteral("NotImportedOnly"), hideImported ? 1 : 0);
    store.PutInt(kSection, QStringLiteral("Quality"), c.quality);
    store.PutInt(kSection, QStringLiteral("OnlineDB"), c.online ? 1 : 0);
    // This list is separated by "|" and the keywords by "#", as Load expects; 5 and 0 become
    // "5|0".
    store.PutString(kSection, QStringLiteral("KeywordTree"), Joined(c.treeNodes, u'|'));
}

}  // namespace zv
