#pragma once
#include "T_OList.h"
#include "T_ONode.h"

namespace zv {

// The base of every record of the viewer data file: a list node that is not comparable unless a record
// says how.
class CDataBase : public T_ONode {};

// A list that owns its records.
class CDataLstBase : public T_OList {};

}  // namespace zv
