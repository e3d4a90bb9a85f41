#pragma once
// One row of the effect table: an effect's id and the address of its template (cell 2; cell 1 is
// the designer's name for it).

#include "core/config/BaseContent.h"

class FXContent : public BaseContent
{
public:
    std::string Path;

    void FormatTxtData(const std::vector<std::string>& rowData) override;
};
