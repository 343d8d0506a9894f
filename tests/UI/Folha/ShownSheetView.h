#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QTest>

#include "UI/Folha/SheetView.h"

// A sheet view shown on the offscreen screen at a fixed size, as a form
// shows it.
struct ShownSheetView {
    explicit ShownSheetView(QSize size = QSize(700, 500)) {
        view.resize(size);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    SheetView view;
};
