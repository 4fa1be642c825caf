#include "client/tables/FurnitureQueryTable.h"

QueryFields FurnitureQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Id),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Name),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Icon),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_FileName),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_FurnitureType),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_FurnitureClass),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Furniture),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Theme),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Sort),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_Point),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_ShelvesID),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_FurnitureGetWay),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_GetWay),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_IsShow),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_DecomposeCoin),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_ComposePieces),
        ZY_QUERY_FIELD(FurnitureQueryRow, m_ComposeCoin),
    };
    return fields;
}
