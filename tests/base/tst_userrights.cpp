/*
 * Checks which level each rights entry takes from the [Security] section of sf.ini, and whether
 * CanDo then admits the current level. The file lies in the working directory and is shared by the
 * tests, so it is removed before and after each test row. A test that needs it must write it
 * before building UserRights, since nothing asks the object to load it later. The last test works
 * without the file and sets both levels by hand.
 */
#include "core/base/UserRights.h"

#include <QtTest>

namespace {

// A failed QVERIFY here leaves only this helper, and the calling test goes on. The body is flushed
// when f is destroyed on return, so the file is complete by then.
void writeIni(const QByteArray& body)
{
    QFile f(QStringLiteral("sf.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
}

} // namespace

class TstUserRights : public QObject
{
    Q_OBJECT
private slots:
    void init() { QFile::remove(QStringLiteral("sf.ini")); }
    void cleanup() { QFile::remove(QStringLiteral("sf.ini")); }
    void withoutFileEveryoneMayDoAll();
    void levelsFromFile();
    void canDoByCurrentLevel_data();
    void canDoByCurrentLevel();
};

void TstUserRights::withoutFileEveryoneMayDoAll()
{
    UserRights rights;
    QCOMPARE(rights.GetLevel(), 2);
    // Ids equal the index except at entry 13, which has id 15.
    const int ids[UserRights::ItemCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 14};
    for (int i = 0; i < UserRights::ItemCount; ++i) {
        QCOMPARE(rights.m_RightsItems[i].level, 0);
        QCOMPARE(rights.m_RightsItems[i].id, ids[i]);
        QCOMPARE(rights.m_RightsItems[i].name, i == 0 ? QStringLiteral("SetPoint") : QString());
        rights.SetLevel(0);
        QVERIFY(rights.CanDo(rights.m_RightsItems[i]));
    }
}

void TstUserRights::levelsFromFile()
{
    writeIni("[Security]\n"
             "SECURITY_PARAM_SP=1\n"
             "SECURITY_PARAM_AlarmDel=2\n"
             "SECURITY_PARAM_StartStop=3\n"
             "SECURITY_PARAM_Tare=-1\n"
             "SECURITY_PARAM_RecipeEdit=two\n"
             "SECURITY_PARAM_Page_FeederEmpty=2\n"
             "SECURITY_PARAM_RecordsDownLoad=1\n"
             "SECURITY_PARAM_Unit_Digit=2\n");
    UserRights rights;
    const S_RightsItem* items = rights.m_RightsItems;
    QCOMPARE(items[0].level, 1);
    QCOMPARE(items[UserRights::AlarmDelItem].level, 2);
    QCOMPARE(items[UserRights::AlarmDelItem].id, 2);
    QCOMPARE(items[1].level, 0); // 3 is no level
    QCOMPARE(items[4].level, 0);
    QCOMPARE(items[6].level, 0); // not a number
    QCOMPARE(items[7].level, 2);
    QCOMPARE(items[8].level, 2); // same key as entry 7
    QCOMPARE(items[13].id, 15);
    QCOMPARE(items[13].level, 1);
    QCOMPARE(items[14].id, 14);
    QCOMPARE(items[14].level, 2);
    // The level is still the initial 2, so 2 against 2 passes; at 1 the same entry is refused.
    QVERIFY(rights.CanDo(items[UserRights::AlarmDelItem]));
    rights.SetLevel(1);
    QVERIFY(!rights.CanDo(items[UserRights::AlarmDelItem]));
}

void TstUserRights::canDoByCurrentLevel_data()
{
    QTest::addColumn<int>("needed");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("0 by 0") << 0 << 0 << true;
    QTest::newRow("1 by 0") << 1 << 0 << false;
    QTest::newRow("1 by 1") << 1 << 1 << true;
    QTest::newRow("1 by 2") << 1 << 2 << true;
    QTest::newRow("2 by 0") << 2 << 0 << false;
    QTest::newRow("2 by 1") << 2 << 1 << false;
    QTest::newRow("2 by 2") << 2 << 2 << true;
    QTest::newRow("3 by 2") << 3 << 2 << false;
    // A bare current >= needed would allow this row, as 2 >= -1; a needed level below 0 must be
    // refused.
    QTest::newRow("-1 by 2") << -1 << 2 << false;
}

void TstUserRights::canDoByCurrentLevel()
{
    QFETCH(int, needed);
    QFETCH(int, current);
    QFETCH(bool, allowed);
    UserRights rights;
    rights.SetLevel(current);
    // Read from a file, 3 and -1 both become 0, so only an item filled by hand brings them to
    // CanDo.
    S_RightsItem item;
    item.level = needed;
    QCOMPARE(rights.CanDo(item), allowed);
}

QTEST_GUILESS_MAIN(TstUserRights)
#include "tst_userrights.moc"
