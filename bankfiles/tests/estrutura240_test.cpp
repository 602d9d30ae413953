// Every CNAB 240 file the writers produce passes the FEBRABAN structure check, and the check
// finds each kind of structural fault.
#include <gtest/gtest.h>

#include <functional>

#include "BradescoCnab240Golden.h"
#include "Cnab240Golden.h"
#include "EstruturaCnab240.h"
#include "QtPrinters.h"
#include "remessa/BradescoCnab240Remessa.h"
#include "remessa/BrasilCnab240Remessa.h"
#include "remessa/Cnab240Remessa.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

template <class Escritor>
QList<QString> escreve(const QList<golden::Lote> &lotes)
{
    QList<QString> linhas;
    LinhaMapa p(golden::pagamento()), q(golden::parametro());
    Escritor e(p, q, golden::relogio(), [&](const QString &l) { linhas << l; });
    int n = 0;
    for (const golden::Lote &lote : lotes) {
        e.abreLote(++n, lote.finalidade, lote.modalidade);
        for (const QVariantMap &item : lote.itens)
            e.item(LinhaMapa(item));
        e.fechaLote();
    }
    e.fechaArquivo(n);
    return linhas;
}

QList<QString> generico() { return escreve<EscritorCnab240>(golden::lotes()); }

struct Leiaute {
    const char *nome;
    std::function<QList<QString>()> escreve;
};

const QList<Leiaute> &leiautes()
{
    static const QList<Leiaute> l{
        {"generic CNAB 240", generico},
        {"generic CNAB 240, hand-written golden file", golden::arquivoEsperado},
        {"Bradesco CNAB 240", [] { return escreve<EscritorBradescoCnab240>(bradesco240_golden::lotes()); }},
        {"Bradesco CNAB 240, every generic lote", [] { return escreve<EscritorBradescoCnab240>(golden::lotes()); }},
        {"Banco do Brasil CNAB 240, the generic lotes it carries", [] {
             QList<golden::Lote> l = golden::lotes();
             l.removeAt(0);  // modality 41 is not Banco do Brasil's
             l[0].itens[0]["data_vencimento_sem_formato"] = QDate(2026, 3, 31);  // its boleto's due date
             l[2].itens[0]["numero_referencia_tributo"] = "123456";            // a numeric DARF reference
             return escreve<EscritorBrasilCnab240>(l);
         }},
    };
    return l;
}

TEST(EstruturaCnab240, EveryWritersFileFollowsTheFebrabanRules)
{
    for (const Leiaute &l : leiautes()) {
        SCOPED_TRACE(l.nome);
        const QList<QString> linhas = l.escreve();
        EXPECT_GT(linhas.size(), 4);
        EXPECT_EQ(estrutura240::verifica(linhas), QStringList());
    }
}

void poe(QString &linha, int posicao, const QString &texto) { linha.replace(posicao - 1, texto.size(), texto); }

TEST(EstruturaCnab240, FindsEachKindOfFault)
{
    const QList<QString> bom = generico();
    // Lines of the golden batch: 0 file header, 1 lote 1 header, 2-5 A B A B, 6 lote 1 trailer,
    // 7 lote 2 header, 8 J, 9 J-52, 10 trailer, 11 lote 3 header, 12 O, 13 W, ...
    ASSERT_EQ(bom[8].at(13), u'J');
    ASSERT_EQ(bom[12].at(13), u'O');
    struct Caso {
        const char *nome;
        std::function<void(QList<QString> &)> estraga;
        const char *problema;
    } casos[] = {
        {"record of 239 positions", [](QList<QString> &a) { a[3].chop(1); }, "linha 4: registro com 239 posições"},
        {"lote trailer count", [](QList<QString> &a) { poe(a[6], 18, "000005"); }, "linha 7: trailer de lote conta 000005"},
        {"lote trailer amount", [](QList<QString> &a) { poe(a[6], 24, "000000000000000001"); }, "linha 7: trailer de lote soma"},
        {"detail amount changed", [](QList<QString> &a) { poe(a[2], 120, "000000000000001"); }, "linha 7: trailer de lote soma"},
        {"lote number", [](QList<QString> &a) { poe(a[7], 4, "0003"); }, "linha 8: lote 0003, esperado 2"},
        {"sequence in the lote", [](QList<QString> &a) { poe(a[3], 9, "00003"); }, "linha 4: sequencial no lote 00003"},
        {"detail of another lote", [](QList<QString> &a) { poe(a[4], 4, "0002"); }, "linha 5: detalhe do lote 0002"},
        {"unknown segment", [](QList<QString> &a) { poe(a[5], 14, "Q"); }, "linha 6: segmento \"Q\""},
        {"segment J bar code", [](QList<QString> &a) { poe(a[8], 22, a[8].at(21) == u'1' ? "2" : "1"); }, "linha 9: código de barras"},
        {"segment O bar code", [](QList<QString> &a) { poe(a[12], 21, a[12].at(20) == u'1' ? "2" : "1"); }, "linha 13: código de barras"},
        {"lote without trailer", [](QList<QString> &a) { a.removeAt(6); }, "linha 7: header de lote com o lote 1 aberto"},
        {"file trailer lote count", [](QList<QString> &a) { poe(a.last(), 18, "000009"); }, "trailer de arquivo conta 000009 lotes"},
        {"file trailer record count", [](QList<QString> &a) { poe(a.last(), 24, "000001"); }, "trailer de arquivo conta 000001 registros"},
        {"file cut short", [](QList<QString> &a) { a.removeLast(); }, "registro tipo 5 fora de lugar"},
        {"unknown record type", [](QList<QString> &a) { poe(a[2], 8, "7"); }, "linha 3: tipo de registro \"7\""},
        {"another bank's record", [](QList<QString> &a) { poe(a[2], 1, "237"); }, "linha 3: código do banco \"237\""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QList<QString> a = bom;
        c.estraga(a);
        const QStringList p = estrutura240::verifica(a);
        EXPECT_FALSE(p.filter(QString::fromUtf8(c.problema)).isEmpty()) << p.join(" | ").toStdString();
    }
}

}  // namespace
