#pragma once

#include "base/dialogs.h"
#include "base/helptopic.h"

#include <QString>

#include <functional>

class QWidget;

// What every screen works with, decided once at start-up and passed in: the
// program folder (with a trailing separator), the dialog seam, and the way to
// open a guide topic (the guide dialog lives in the application layer, above
// the screens that offer help).
struct AppContext
{
    QString programFolder;
    Dialogs *dialogs = nullptr;
    std::function<void(QWidget *parent, HelpTopic topic)> showGuide;

    void guide(QWidget *parent, HelpTopic topic) const
    {
        if (showGuide)
            showGuide(parent, topic);
    }
};
