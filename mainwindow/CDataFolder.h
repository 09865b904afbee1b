#pragma once
#include <QString>

#include "T_ONode.h"

namespace zv {

// The picture folder that the folder window shows: its number, name and description and the settings
// of its slide show.
class CDataFolder : public T_ONode {
  public:
    static constexpr int kMinSeconds = 2;
    static constexpr int kMaxSeconds = 60;
    static constexpr int kDefaultSeconds = 4;

    CDataFolder() = default;
    ~CDataFolder() override = default;

    qint32 GetNr() const { return m_nr; }
    void SetNr(qint32 nr) { m_nr = nr; }
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    QString GetDescription() const { return m_description; }
    void SetDescription(const QString& description) { m_description = description; }
    // Whether the show moves to the next picture by itself.
    bool GetAutoMode() const { return m_autoMode; }
    void SetAutoMode(bool autoMode) { m_autoMode = autoMode; }
    // Seconds per picture; a value outside 2 to 60 stores 2.
    qint32 GetSeconds() const { return m_seconds; }
    void SetSeconds(qint32 seconds);
    // Whether the show starts again after the last picture.
    bool GetRepeat() const { return m_repeat; }
    void SetRepeat(bool repeat) { m_repeat = repeat; }

    // No folder: number -1, texts empty, automatic change and restart off, 4 seconds.
    void Reset();

  private:
    qint32 m_nr = -1;
    QString m_name;
    QString m_description;
    bool m_autoMode = false;
    qint32 m_seconds = kDefaultSeconds;
    bool m_repeat = false;
};

}  // namespace zv
