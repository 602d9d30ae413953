#pragma once
// What the bank answers to the host's supplier-payment remittances, for the tests that feed the
// answer back as a return file.
#include <QByteArray>
#include <QList>

namespace erp::test {

// The bank's answer to a CNAB 240 remittance: file header marked as a return, every detail
// answered "00" (paid), credits with their payment date and real amount.
inline QByteArray RespostaDoBanco(const QByteArray &remessa)
{
    QByteArray resposta;
    for (QByteArray l : remessa.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.isEmpty())
            continue;
        if (l.at(7) == '0')
            l[142] = '2';
        if (l.at(7) == '3') {
            if (l.at(13) == 'A')
                l.replace(154, 8, "10032026").replace(162, 15, l.mid(119, 15));
            l.replace(230, 2, "00");
        }
        resposta += l + "\r\n";
    }
    return resposta;
}

}  // namespace erp::test
