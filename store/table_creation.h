#pragma once
#include <string>
#include <vector>

#include "store/table_store.h"

// The start-up pattern for a rule table: when the file is missing, create it empty and protect it
// with the program's password.
void CreateProtectedTableIfMissing(const std::string& path, const std::vector<FieldSpec>& fields);
