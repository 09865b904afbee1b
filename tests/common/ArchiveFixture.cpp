#include "ArchiveFixture.h"

#include "CArchiveSchema.h"
#include "TestEnvironment.h"

namespace zv::test {

QString NewArchive(const QString& name) {
    const QString path = TestHome() + QLatin1Char('/') + name;
    CArchiveSchema::CreateDatabase(path);
    return path;
}

}  // namespace zv::test
