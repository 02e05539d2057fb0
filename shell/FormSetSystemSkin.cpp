/*
 * Lets the operator pick one of four colour skins. The key slots pass a style index to ChooseSkin,
 * which keeps it in the main window's m_nSkinIndex, stores its name and has the top buttons
 * refreshed. The same index selects the marked key through m_pBtns, so the style constants serve
 * as array positions here.
 */
#include "shell/FormSetSystemSkin.h"

#include "core/SystemSettings.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "ui_FormSetSystemSkin.h"

#include <QIcon>

FormSetSystemSkin::FormSetSystemSkin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormSetSystemSkin)
{
    ui->setupUi(this);
    m_pBtnGreen = new AeroButton(tr("浅绿色"));
    m_pBtnBlue = new AeroButton(tr("天蓝色"));
    m_pBtnGray = new AeroButton(tr("土灰色"));
    m_pBtnCarnation = new AeroButton(tr("淡红色"));
    ui->verticalLayout_2->addWidget(m_pBtnGreen);
    ui->verticalLayout_3->addWidget(m_pBtnBlue);
    ui->verticalLayout_4->addWidget(m_pBtnGray);
    ui->verticalLayout_5->addWidget(m_pBtnCarnation);
    // The four style constants have to be the different values 0 to 3: SetMarks goes through all
    // four places without a null check. A fifth skin needs a larger array and a higher loop limit
    // there.
    m_pBtns[Tool::UI_STYLE_GREEN] = m_pBtnGreen;
    m_pBtns[Tool::UI_STYLE_BLUE] = m_pBtnBlue;
    m_pBtns[Tool::UI_STYLE_SILVER] = m_pBtnGray;
    m_pBtns[Tool::UI_STYLE_VIOLET] = m_pBtnCarnation;

    connect(m_pBtnGreen, &QAbstractButton::clicked, this, &FormSetSystemSkin::btnGreenStyleClicked);
    connect(m_pBtnBlue, &QAbstractButton::clicked, this, &FormSetSystemSkin::btnBlueStyleClicked);
    connect(m_pBtnGray, &QAbstractButton::clicked, this, &FormSetSystemSkin::btnGrayStyleClicked);
    connect(m_pBtnCarnation, &QAbstractButton::clicked, this,
            &FormSetSystemSkin::btnCarnationStyleClicked);

    SetMarks(g_pFormSmt ? g_pFormSmt->m_nSkinIndex : Tool::UI_STYLE_BLUE);
}

FormSetSystemSkin::~FormSetSystemSkin()
{
    delete m_pBtnGreen;
    delete m_pBtnBlue;
    delete m_pBtnGray;
    delete m_pBtnCarnation;
    delete ui;
}

void FormSetSystemSkin::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSystemSkin);
    QWidget::showEvent(event);
}

// An index outside 0 to 3 marks no key: with 4, all four icons are cleared.
void FormSetSystemSkin::SetMarks(int skin)
{
    for (int i = 0; i < 4; ++i)
        m_pBtns[i]->setIcon(i == skin ? QIcon(QStringLiteral("://image/yes.png")) : QIcon());
}

void FormSetSystemSkin::ChooseSkin(int skin)
{
    FormSmt* window = g_pFormSmt;
    // Choosing the current skin changes nothing and leaves this page open.
    if (!window || window->m_nSkinIndex == skin)
        return;
    window->m_nSkinIndex = skin;
    SettingsFile().setValue(SettingsKeys::UiStyle(), Tool::GetUiStyleName(skin));
    SetMarks(skin);
    window->RefreshTopButtons();
    // GoHome deletes this page once control is back in the event loop;
    // nothing of the page is used after it.
    window->GoHome();
    // The new page reads m_nSkinIndex in its constructor, so the index has to be stored before
    // this call for the right key to be marked.
    window->OpenSystemSkinPage();
}

void FormSetSystemSkin::btnGreenStyleClicked()
{
    ChooseSkin(Tool::UI_STYLE_GREEN);
}

void FormSetSystemSkin::btnBlueStyleClicked()
{
    ChooseSkin(Tool::UI_STYLE_BLUE);
}

void FormSetSystemSkin::btnGrayStyleClicked()
{
    ChooseSkin(Tool::UI_STYLE_SILVER);
}

void FormSetSystemSkin::btnCarnationStyleClicked()
{
    ChooseSkin(Tool::UI_STYLE_VIOLET);
}
