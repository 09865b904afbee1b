#pragma once
#include <QString>

#include "ArchiveTest.h"
#include "RecordingHub.h"

namespace zv {
class CDialogBase;
}

namespace zv::test {

// An empty archive "catalog.db" in the test's HOME, installed as the application data's database, with
// scripted boxes and file dialogs, a recording main frame and helpers to fill the catalog.
class CatalogTest : public ArchiveTest {
  protected:
    CatalogTest();

    void AddPicture(int nr, const QString& number, int medium = 0, const QString& file = QString());
    void AddMedium(int nr, const QString& name, const QString& path);
    void AddObject(int nr, int type, const QString& name, int parent = -1);
    void AddKeyword(int nr, const QString& name);
    void AddAlias(int nr, const QString& name);
    void AddAliasLink(int alias, int keyword);

    // The id of the control that holds the dialog's focus, -1 for none.
    static int FocusId(const CDialogBase& dialog);
    // Ticks the application data's "ShowCountryState".
    void SetShowCountryState(bool on);

    CRecordingHub hub;
};

}  // namespace zv::test
