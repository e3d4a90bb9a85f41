/*
 * Forwards the start and end of a pointer drag to RegionDialog, which does the paging; the pointer
 * data is unused.
 */
#include "screens/UIDragpageView_New.h"

#include "screens/RegionDialog.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIDragpageView_New);

void UIDragpageView_New::OnBeginDrag(engine::PointerEventData&)
{
    RegionDialog::Instance()->BeginDrag();
}

void UIDragpageView_New::OnEndDrag(engine::PointerEventData&)
{
    RegionDialog::Instance()->OnEndDrag();
}
