#pragma once
// A window's menu item found by the captions of its menu and of the item (one level of submenu
// searched too), as the user finds it.
#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>
#include <QMenu>
#include <QMenuBar>

inline QAction *menuItem(QMenuBar *bar, const QString &menu, const QString &caption)
{
    for (QAction *top : bar->actions()) {
        if (top->text() != menu || !top->menu())
            continue;
        for (QAction *a : top->menu()->actions()) {
            if (a->text() == caption)
                return a;
            if (a->menu())
                for (QAction *sub : a->menu()->actions())
                    if (sub->text() == caption)
                        return sub;
        }
    }
    return nullptr;
}

// Chooses a menu entry of the window's menu bar through its action, as the menu does.
inline void chooseMenu(QWidget *window, const QString &menu, const QString &caption)
{
    auto *bar = window->findChild<QMenuBar *>();
    QAction *item = bar ? menuItem(bar, menu, caption) : nullptr;
    ASSERT_TRUE(item) << "no menu entry " << caption.toStdString();
    item->trigger();
}
