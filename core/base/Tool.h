#pragma once
// Tool: the shared words and small conversions of the operator program.
// Every routine is static; the class exists only to own the translation
// context "Tool", so texts follow the translator installed at the moment of
// the call. Pages fetch their texts again after a language change.
//
// Implemented in:
//   ToolAlarmTexts.cpp  alarm titles and details
//   ToolEventTexts.cpp  event texts by kind, component check texts
//   ToolNames.cpp       units, languages, skins, feeder widths, user levels
//   ToolNumbers.cpp     powers of ten, comparison, number text
//   ToolText.cpp        8-bit text fields, line splitting, file directories
//   ToolDates.cpp       time stamps and calendar
//   ToolCodes.cpp       clamps of stored codes, feeder steps
//   ToolGeometry.cpp    angles and bearings between points

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class Tool : public QObject
{
    Q_OBJECT
public:
    explicit Tool(QObject* parent = nullptr);
    ~Tool() override;

    // Languages as stored under Language/language in SettingsFile.
    enum Language {
        LANGUAGE_CHINESE = 0,
        LANGUAGE_ENGLISH = 1,
        LANGUAGE_TAIWAN = 2,
        LANGUAGE_FRENCH = 3,
    };
    // Colour skins as stored under UIStyle/style in SettingsFile.
    enum UiStyle {
        UI_STYLE_GREEN = 0,
        UI_STYLE_BLUE = 1,
        UI_STYLE_SILVER = 2,
        UI_STYLE_VIOLET = 3,
    };
    // Size of the fixed text fields of the program records.
    static constexpr int TextFieldSize = 32;

    // --- alarm texts (translated) ---
    // Ids 1-18 controller alarms, 81-100 raised by this program, any other id
    // below 200 "machine code-<id>", 200-299 stack X beyond travel (stack =
    // id - kAlarmStackX), 300 and above stack Y beyond travel (stack = id -
    // kAlarmStackY).
    static constexpr int kAlarmStackX = 200;
    static constexpr int kAlarmStackY = 300;
    static QString GetAlarmTitleText(int id);
    // The explanatory text of the same alarm, composed the same way.
    static QString GetAlarmDetailText(int id);

    // --- event texts by kind (translated) ---
    static QString GetRunEventText(int code);                    // kind 1
    static QString GetRunStateEventText(int code, double value); // kind 2
    static QString GetRunSpeedEventText(int code);               // kind 3
    static QString GetSysEventText(int code, double value);      // kind 4
    static QString GetFileEventText(int code);                   // kind 5
    static QString GetCommEventText(int code);                   // kind 6
    // Result of a component check 0-6; empty for anything else.
    static QString GetEcCheckText(int result);

    // --- names ---
    static QString GetUnitName(int unitId);          // never translated
    static int GetLanguageId(const QString& name);   // unknown name: 0
    static QString GetLanguageName(int id);          // unknown id: empty
    static QString GetLanguageFile(int id);          // base name of the .qm
    static int GetUiStyleId(const QString& name);    // unknown name: 1
    static QString GetUiStyleName(int id);           // unknown id: empty
    static int GetFeedWidthId(const QString& text);  // unknown text: 0
    static QString GetFeedWidthName(int id);
    static QString GetUserLevelName(int level);      // translated

    // --- numbers ---
    // 10^n for n = 0..9; 0 outside that range.
    static int Pow10(int n);
    // 10^-n as a double (raw stored integer x Pow10Neg(n) = value).
    static double Pow10Neg(int n);
    // Compares a and b at n decimals; both are rounded to the nearest unit
    // (halves away from zero) first, so a value equal to a bound is equal.
    static int CompareDouble(double a, double b, int n);
    // The value with 1-6 decimals (rounded, halves away from zero); any
    // other count gives no decimals.
    static QString DoubleToText(double value, int decimals);
    // Keeps only '0'-'9', '-' and '.' of a typed text, in order.
    static QString FilterNumberText(const QString& text);

    // --- 8-bit text (GBK) ---
    // Clears the 32-byte field and writes at most 31 bytes of the text,
    // never half a character; the field always ends with a NUL.
    static void QStringToChar(char* field, const QString& text);
    // Decodes a NUL-terminated 8-bit text.
    static QString FromLocal8Bit(const char* text);
    // The same, reading at most `size` bytes (a field that may lack its NUL).
    static QString FromLocal8Bit(const char* text, int size);
    // Splits a line. With ',' every field is kept, empty ones included; with
    // any other separator empty fields are dropped. Fields are not trimmed.
    static void SplitText(const QString& text, QStringList& fields, char separator);
    // Makes sure the directory of a file path exists (one level is created
    // if missing). 0 on success, -1 on failure.
    static int MakeFileDir(const QString& filePath);

    // --- dates ---
    // "yyyyMMddhhmmss"; empty for an invalid date-time.
    static QString DateTimeToText(const QDateTime& dateTime);
    static bool IsLeapYear(int year);
    // Days of the month; 0 for a month outside 1..12.
    static int GetDaysOfMonth(int year, int month);
    // False for a date the calendar does not have (31 February, month 13).
    static bool IsValidDate(int year, int month, int day);

    // --- stored codes ---
    static int ToEventLogType(int stored);  // 0..6 kept, else 0
    static int ToUserLevel(int stored);     // 1, 2 kept, else 0
    // Fixed pick correction of a stack in 0.01 mm: (x, y).
    static void GetFeedStep(int stack, int step[2]);

    // --- geometry (millimetres, radians) ---
    // The angle at vertex A of the triangle A, B, C in radians (0 to pi);
    // 0 when A coincides with B or C.
    static double AngleAtVertex(double ax, double ay, double bx, double by,
                                double cx, double cy);
    // The bearing of P2 seen from P1: from the +Y axis towards +X, radians
    // from 0 up to 2 pi. Coordinates equal at 3 decimals count as equal.
    static double BearingAngle(double x1, double y1, double x2, double y2);
    // The joint J of a two-arm linkage fixed at E whose end reaches G:
    // |J - E| = |arm1|, |G - J| = |arm2|. Of the two candidates, the one that
    // keeps the arms' own angle is written to `out` in 0.01 mm (X, Y).
    // 1 or 2 for the first or second candidate; -1 when G is out of reach
    // or neither candidate fits; -2 when G is at E and the arms are equal
    // (any joint on the circle would do).
    static int SolveJointPosition(double arm1x, double arm1y, double arm2x, double arm2y,
                                  double ex, double ey, double gx, double gy,
                                  qint32 out[2]);
};
