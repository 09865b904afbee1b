/*
 * Fills a CViewerData from a file or an open device. The path overload opens the file and checks
 * its size, the device overload sets the memory limit and reads the header, and ReadSections
 * checks that header and reads the sections. One CFileZv serves them all, so position and memory
 * count run on from section to section.
 */
#include "CViewerData.h"

#include <QFile>

#include "CFileZv.h"
#include "ViewerDataFormat.h"

namespace zv {

namespace {

// The header is read; every section follows in its order, nothing between them.
int ReadSections(CFileZv& file, CViewerData& data) {
    if (!file.HeaderRead()) return kZvFormatError;
    if (file.GetKind() != kViewerDataKind) return kZvWrongKind;
    if (file.GetVersion() != kViewerDataVersion) return kZvWrongVersion;
    const std::int16_t version = file.GetVersion();

    // Read into a local first: the mode is read before the folder, so a file ending between them
    // would otherwise leave half a record in data.
    CDataMisc misc;
    if (const int result = misc.Read(file, version); result != kZvOk) return result;
    data.misc.SetMode(misc.GetMode());
    data.misc.SetFolder(misc.GetFolder());
    if (const int result = data.pictures.Read(file, version); result != kZvOk) return result;
    CDataInfoText infoText;
    if (const int result = infoText.Read(file, version); result != kZvOk) return result;
    data.infoText.SetText(infoText.GetText());
    int result = data.keywords.Read(file, version);
    // A section's start is known only by having read the one before it, so the first error stops
    // the chain.
    if (result == kZvOk) result = data.pictureKeywordLinks.Read(file, version);
    if (result == kZvOk) result = data.aliases.Read(file, version);
    if (result == kZvOk) result = data.keywordAliasLinks.Read(file, version);
    if (result == kZvOk) result = data.topicTree.Read(file, version);
    if (result == kZvOk) result = data.media.Read(file, version);
    if (result != kZvOk) return result;
    // The links stand behind the pictures in the file, so linking has to wait until both lists are
    // complete.
    data.pictures.LinkKeywords(&data.pictureKeywordLinks);
    return kZvOk;
}

}  // namespace

void CViewerData::Clear() {
    misc.SetMode(-1);
    misc.SetFolder({});
    pictures.RemoveAll();
    infoText.SetText({});
    keywords.RemoveAll();
    pictureKeywordLinks.RemoveAll();
    aliases.RemoveAll();
    keywordAliasLinks.RemoveAll();
    topicTree.RemoveAll();
    media.RemoveAll();
}

int ReadViewerData(const QString& path, CViewerData& data) {
    // Cleared before opening, so a file that cannot be opened leaves data empty, not holding the
    // previous content.
    data.Clear();
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly)) return kZvCannotOpen;
    if (device.size() > kMaxViewerDataFileBytes) return kZvFormatError;
    return ReadViewerData(device, data);
}

int ReadViewerData(QIODevice& device, CViewerData& data, std::int64_t memoryLimit) {
    data.Clear();
    CFileZv file(&device);
    file.SetMemoryLimit(memoryLimit);
    file.ReadHeader();
    return ReadSections(file, data);
}

}  // namespace zv
