#pragma once

#include <QImage>

// The two pictures drawn in the report's header: the maker's logo (wide,
// 250 x 65 in proportion) and the product's logo (137 x 77 in proportion).
struct LogotiposDoRelatorio {
    QImage Lumbe;
    QImage Wumo;
};

// The logos the report draws. They are placeholders drawn here, marked as
// such, until the product's own pictures are supplied.
LogotiposDoRelatorio CarregarLogotiposDoRelatorio();
