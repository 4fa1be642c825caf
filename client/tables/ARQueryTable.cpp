#include "client/tables/ARQueryTable.h"

QueryFields ARQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ARQueryRow, m_Id),
        ZY_QUERY_FIELD(ARQueryRow, m_Type),
        ZY_QUERY_FIELD(ARQueryRow, m_Sort),
        ZY_QUERY_FIELD(ARQueryRow, m_ImgFile),
        ZY_QUERY_FIELD(ARQueryRow, m_ImgName),
        ZY_QUERY_FIELD(ARQueryRow, m_From),
    };
    return fields;
}
