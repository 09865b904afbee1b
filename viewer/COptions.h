#pragma once
#include <QString>

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

// The viewer's settings in section "Misc" of its profile: picture kind, quick-search settings, look and
// whether the About box shows at start.
class COptions {
  public:
    static constexpr int kDetailPicture = 32790;
    static constexpr int kPreviewPicture = 32791;
    static constexpr int kDefaultLook = 8;
    static constexpr int kSearchTextLimit = 100;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    int GetImageType() const { return m_imageType; }
    void SetImageType(int imageType) { m_imageType = imageType; }
    int GetRelation() const { return m_relation; }
    void SetRelation(int relation) { m_relation = relation; }
    const QString& GetSearchText() const { return m_searchText; }
    // Keeps at most kSearchTextLimit characters.
    void SetSearchText(const QString& text) { m_searchText = text.left(kSearchTextLimit); }
    int GetUseResult() const { return m_useResult; }
    void SetUseResult(int useResult) { m_useResult = useResult; }
    int GetLookId() const { return m_lookId; }
    void SetLookId(int lookId) { m_lookId = lookId; }
    // 1: the About box is not shown at start.
    int GetShowAboutDlg() const { return m_showAboutDlg; }
    void SetShowAboutDlg(int flag) { m_showAboutDlg = flag; }

  private:
    int m_imageType = kDetailPicture;
    int m_relation = 0;
    QString m_searchText;
    int m_useResult = 0;
    int m_lookId = kDefaultLook;
    int m_showAboutDlg = 0;
};

}  // namespace zv::viewer
