// ModFinanceiro: the finance library's export table.
#include "LibraryExports.h"
#include "U_Library.h"

ERP_LIBRARY_ENTRY_POINTS()
