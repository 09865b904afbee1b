#pragma once
#include <QString>

#include "T_OList.h"
#include "T_ONode.h"

namespace zv {

// One alias of "Tbl_Alias": its number (AL_Nr) and name (AL_Name). Not comparable: alias lists keep
// the order in which the rows came.
class CDataAliasBase : public T_ONode {
  public:
    qint32 GetNr() const { return m_nr; }
    void SetNr(qint32 nr) { m_nr = nr; }
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

  private:
    qint32 m_nr = 0;
    QString m_name;
};

// A list of aliases that owns its nodes.
class CDataAliasLstBase : public T_OList {};

}  // namespace zv
