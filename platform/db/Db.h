#pragma once
// The whole data layer in one include (TDataSetModel apart: it is for grid code).
#include "DbTypes.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TStoredProc.h"
#include "TStringList.h"
#include "TUpdateSQL.h"
