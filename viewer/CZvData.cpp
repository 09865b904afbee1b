/*
 * Loads the export's data from a file, which is first taken whole into a memory buffer, or from a
 * device that is already open. Both routes end in AfterReading, which rebuilds the number indexes,
 * reports to the progress window and reads options and columns after a full load. The indexes hold
 * plain pointers into the lists of m_data, so they must be rebuilt whenever records are removed or
 * replaced.
 */
#include "CZvData.h"

#include <QBuffer>
#include <QFile>

#include "CStringTable.h"
#include "ILoadProgress.h"
#include "ViewerDataFormat.h"
#include "ViewerStringIds.h"

namespace zv::viewer {

namespace {
// Eight sections after the settings record, and the first-link pass.
constexpr int kLoadSteps = 9;
}  // namespace

int CZvData::Load(const QString& path, ILoadProgress* progress, const CSettingsStore& store) {
    // Read from memory: the file's records are small, and every read on the file itself would ask the
    // system for its size.
    QFile file(path);
    // This path never reaches ReadViewerData, so the data is cleared here; otherwise the records
    // of an earlier load would be indexed again and stay visible.
    if (!file.open(QIODevice::ReadOnly)) {
        m_data.Clear();
        return AfterReading(kZvCannotOpen, progress, store);
    }
    // The size is checked before readAll so that an oversized file never fills memory; a file of
    // exactly the limit is still read.
    if (file.size() > kMaxViewerDataFileBytes) {
        m_data.Clear();
        return AfterReading(kZvFormatError, progress, store);
    }
    QByteArray bytes = file.readAll();
    file.close();
    // The buffer works directly on these bytes without a copy, so they must outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return AfterReading(ReadViewerData(buffer, m_data), progress, store);
}

int CZvData::Load(QIODevice& device, ILoadProgress* progress, const CSettingsStore& store) {
    return AfterReading(ReadViewerData(device, m_data), progress, store);
}

int CZvData::AfterReading(int result, ILoadProgress* progress, const CSettingsStore& store) {
    // This comes before every return, because even a failed read may have changed the lists and
    // left the old pointers dangling.
    BuildIndexes();
    // These three results leave the progress window untouched; a section's failure sets it up and
    // leaves the bar at 0.
    if (result == kZvCannotOpen || result == kZvWrongKind || result == kZvWrongVersion) return result;
    if (progress) {
        progress->SetCaption(LoadString(Str::LoadingData));
        progress->SetRange(kLoadSteps);
        progress->SetPos(0);
    }
    if (result != kZvOk) return result;
    if (progress)
        for (int step = 0; step < kLoadSteps; ++step) progress->Step();
    m_options.Load(store);
    m_columnRows.Load(store);
    return kZvOk;
}

void CZvData::BuildIndexes() {
    m_pictureByNr.clear();
    m_mediumByNr.clear();
    m_pictureByNr.reserve(m_data.pictures.GetCount());
    for (T_ONode* node = m_data.pictures.GetHead(); node; node = node->GetNext()) {
        auto* picture = static_cast<CDataBild*>(node);
        // QHash::insert would replace an earlier entry, so this test is what lets the first of two
        // pictures with the same number win.
        if (!m_pictureByNr.contains(picture->GetNr())) m_pictureByNr.insert(picture->GetNr(), picture);
    }
    for (T_ONode* node = m_data.media.GetHead(); node; node = node->GetNext()) {
        const auto* medium = static_cast<const CDataMedium*>(node);
        if (!m_mediumByNr.contains(medium->GetNr())) m_mediumByNr.insert(medium->GetNr(), medium);
    }
}

const CDataMedium* CZvData::FindMedium(int nr) const {
    // The cast keeps the low 16 bits with their sign: 65541 looks up 5, and 40000 looks up -25536.
    return m_mediumByNr.value(static_cast<std::int16_t>(nr), nullptr);
}

}  // namespace zv::viewer
