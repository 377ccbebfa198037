/*
 * Fills interface texts and sets the locales that dates and numbers are written in. A text is
 * looked up in the translation table first, and format() then scans the result once from left to
 * right. Arguments are copied in without being scanned, so a percent sign inside one stays as it
 * is.
 */
#include "Platform/Localization.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstring>
#include <unicode/locid.h>

namespace tidvex {

QString localized(const char* key) { return QCoreApplication::translate("Tidvex", key); }

void setFormattingLocale(const QString& name)
{
    QLocale::setDefault(QLocale(name));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(name.toLatin1().constData()), status);
}

QString format(const QString& pattern, const QVariantList& arguments)
{
    QString out;
    out.reserve(pattern.size() + 16);
    int next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        if (pattern[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        // Optional position "N$".
        int position = -1;
        qsizetype k = j;
        while (k < pattern.size() && pattern[k].isDigit())
            ++k;
        if (k > j && k < pattern.size() && pattern[k] == '$') {
            position = pattern.mid(j, k - j).toInt() - 1;
            j = k + 1;
        }
        QString spec;
        for (const char* s : {"lld", "ld", "d", "@", "u", "llu"}) {
            if (pattern.mid(j, qsizetype(strlen(s))) == QLatin1String(s)) {
                spec = QLatin1String(s);
                break;
            }
        }
        // For an unknown form only the percent sign is written here and the loop copies the rest,
        // so "%s" comes out unchanged.
        if (spec.isEmpty()) {
            out += c;
            continue;
        }
        // A positional placeholder does not advance next. A missing argument becomes an empty
        // QVariant, which prints as no text for "@" and as 0 for the integer forms.
        const int index = position >= 0 ? position : next++;
        const QVariant arg = index < arguments.size() ? arguments[index] : QVariant();
        if (spec == "@")
            out += arg.toString();
        else
            out += QString::number(arg.toLongLong());
        // For "%1$@" at i = 0, j is 3, so i becomes 3 and the loop goes on at 4.
        i = j + spec.size() - 1;
    }
    return out;
}

std::string smallByteCountText(uint64_t count, const std::string& digits)
{
    if (count == 0)
        return Tidvex::tr("Zero KB").toStdString();
    // The count only picks the plural form; the number shown is digits.
    return format(Tidvex::tr("%@ bytes", nullptr, pluralCount(qint64(count))), {QString::fromStdString(digits)})
        .toStdString();
}

}  // namespace tidvex
