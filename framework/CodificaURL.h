#pragma once
#include <QString>

// Form and URL encoding of a text (application/x-www-form-urlencoded): ASCII letters and digits,
// "@", "!", "$", "'", "(", ")", "*", "-", "." and "_" stay; a blank becomes "+"; every other
// character becomes "%" and two upper-case hexadecimal digits for each byte of its UTF-8 form.
QString CodificaURL(const QString &texto);
