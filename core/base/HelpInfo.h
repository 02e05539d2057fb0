#pragma once
// HelpInfo: the help text of every page, keyed by help id, in the language
// of the translator installed when the table was last filled.

#include <QMap>
#include <QObject>
#include <QString>

class HelpInfo : public QObject
{
    Q_OBJECT
public:
    explicit HelpInfo(QObject* parent = nullptr);
    ~HelpInfo() override;

    // Translates every help text and stores it in g_HelpInfo under its help
    // id, replacing what was there. Call again after a language change.
    static void InitHelpInfo();

    // The stored text of a help id; empty when the id has no entry.
    QString GetHelpText(int helpId) const;

    // The help id of a page of the main window; 0 (no entry) for a page
    // without help.
    static int HelpIdOfPage(int pageId);

    QMap<int, QString> m_helpTexts;
};

// The process-wide help table; empty until InitHelpInfo() runs.
extern HelpInfo g_HelpInfo;
