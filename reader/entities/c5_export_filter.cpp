/*
 * Decides from the filter mode and show state what gets exported.
 */
#include "reader/entities/c5_export_filter.h"

bool isExportedByFilter(int mode, int showState)
{
    switch (mode) {
    case 0:
        return showState == 0;
    case 2:
        return true;
    default:
        return showState != 0;
    }
}

bool isSetExportedByFilter(int mode, int showState, bool active)
{
    switch (mode) {
    case 0:
        return showState == 0 && active;
    case 2:
        // A shown set passes even when inactive; a hidden one must be active.
        return showState != 0 || active;
    default:
        return showState != 0;
    }
}
