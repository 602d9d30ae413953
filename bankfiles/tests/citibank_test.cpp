// Citibank (PAY 600 / TRL 100) without the database: the golden file, the payee at Citibank
// itself, the check of an item, and the file check of the frame passing the written file.
#include <gtest/gtest.h>

#include "PagforGolden.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/CitibankRemessa.h"
#include "remessa/LayoutCitibank.h"
#include "remessa/U_RemessaPagamento.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

using pagfor_golden::Linha;

QVariantMap pagamento() { return {{"sequencial_pagamento", 900}, {"data_pagamento", QDate(2026, 3, 10)}}; }
QVariantMap parametro() { return {{"numero_conta", "12345678901"}}; }  // first 10 characters written

// A TED to Itaú with discount and surcharge, and a boleto paid to a Citibank account holder.
QVariantMap ted()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 601}, {"sequencial_titulo_pagar", 9601}, {"codigo_fornecedor", 77},
            {"modalidade_pagamento", "071"}, {"codigo_compensacao", "018"}, {"tipo_documento", "1"},
            {"cnpj_favorecido", "12.345.678/0001-95"}, {"razao_social_favorecido", "Açougue São José Ltda"},
            {"endereco_fornecedor", "Av Brasil 500"}, {"cidade_fornecedor", "Ribeirão Preto"}, {"uf_fornecedor", "sp"},
            {"cep_fornecedor", "14010-000"}, {"codigo_banco_fornecedor", "341"}, {"codigo_agencia_fornecedor", "4321"},
            {"conta_corrente", "123456"}, {"qtd_pagamentos", 2}, {"valor_total", "1500.50"}, {"valor_bruto", "1000.25"},
            {"despesas", "5.00"}, {"abatimento", "10.00"}};
}
QVariantMap cheque()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 602}, {"sequencial_titulo_pagar", 9602}, {"codigo_fornecedor", 78},
            {"modalidade_pagamento", "073"}, {"codigo_filial", "12"}, {"codigo_compensacao", "073"},
            {"tipo_documento", "04"}, {"cnpj_favorecido", "98.765.432/0001-98"}, {"razao_social_favorecido", "Distribuidora Omega"},
            {"endereco_fornecedor", "Rua do Porto 12"}, {"cidade_fornecedor", "Santos"}, {"uf_fornecedor", "SP"},
            {"cep_fornecedor", "11010-100"}, {"codigo_banco_fornecedor", "745"}, {"codigo_agencia_fornecedor", "0001"},
            {"conta_corrente", "987654321"}, {"linha_digitavel_boleto", "23790.12345 60000.000000 12345.678901 1 13890000064000"},
            {"qtd_pagamentos", 2}, {"valor_total", "1500.50"}, {"valor_bruto", "500.25"}};
}

QList<QString> escreve(const QList<QVariantMap> &itens)
{
    QList<QString> linhas;
    LinhaMapa p(pagamento()), q(parametro());
    EscritorCitibank e(p, q, {}, [&](const QString &l) { linhas << l; });
    for (const QVariantMap &item : itens)
        e.item(LinhaMapa(item));
    e.fecha();
    return linhas;
}

QString pay(const char *metodo, const char *referencia, const char *sequencial, const char *cnpj, const char *valor,
            const char *tipoDoc, const char *nome, const char *endereco, const char *cidade, const char *uf, const char *cep,
            const char *banco, const char *agencia, const char *conta, const char *contaCiti, const char *tipoCiti,
            const char *filial, const QString &linha)
{
    return Linha(600).em(1, "PAY").em(4, "076").em(7, "1234567890").em(17, "260310").em(23, metodo).em(26, referencia)
        .em(41, sequencial).em(49, cnpj).em(63, "BRL").brancos(66, 10).em(76, valor).em(91, "000000").brancos(97, 30)
        .brancos(127, 30).em(157, "000000").em(163, tipoDoc).em(165, "01").txt(167, nome, 80).txt(247, endereco, 30)
        .txt(277, cidade, 15).txt(292, uf, 2).em(294, cep).zeros(302, 11).em(313, banco).em(316, agencia).brancos(320, 4)
        .em(324, conta).brancos(339, 1).em(340, "01").brancos(342, 30).brancos(372, 15).brancos(387, 2).zeros(389, 10)
        .zeros(399, 20).zeros(419, 15).em(434, contaCiti).em(444, tipoCiti).em(446, filial).em(449, linha)
        .brancos(499, 5).brancos(504, 45).brancos(549, 52).fim();
}

TEST(CitibankRemessa, WritesTheHandWrittenFile)
{
    const QList<QString> esperado{
        // The amount is the payment approved (1000.25), the one the trailer adds up.
        pay("018", "000000000000601", "00000002", "12345678000195", "000000000100025", "01", "ACOUGUE SAO JOSE LTDA",
            "AV BRASIL 500", "RIBEIRAO PRETO", "SP", "14010000", "341", "4321", "000000000123456", "0000000000", "00", "000",
            QString(50, u'0')),
        // A payee at Citibank: no bank, agency and account in 313-338; its account in 434-443.
        pay("073", "000000000000602", "00000003", "98765432000198", "000000000050025", "04", "DISTRIBUIDORA OMEGA",
            "RUA DO PORTO 12", "SANTOS", "SP", "11010100", "000", "0000", "000000000000000", "0987654321", "01", "012",
            QString("000") + "23790123456000000000012345678901113890000064000"),
        Linha(100).em(1, "TRL").em(4, "000000000000002").em(19, "000000000150050").zeros(34, 15)
            .em(49, "000000000000002").brancos(64, 37).fim()};
    const QList<QString> linhas = escreve({ted(), cheque()});
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        for (int p = 0; p < esperado[i].size(); p += 50)
            EXPECT_EQ(linhas[i].mid(p, 50), esperado[i].mid(p, 50)) << "positions " << p + 1 << "-" << p + 50;
        EXPECT_EQ(linhas[i], esperado[i]);
    }
    // The frame's file check passes the file: PAY lines of 600, the TRL of 100 counting them.
    QList<QByteArray> bytes;
    for (const QString &l : linhas)
        bytes << l.toLatin1();
    ContagemRemessa c;
    c.valorGerado = c.valorPagamento = 1500.50;
    EXPECT_EQ(VerificaLinhasRemessa(bytes, 745, QString(), c), QStringList());
}

TEST(CitibankRemessa, CashiersChequeNeedsTheBranch)
{
    QVariantMap semFilial = cheque();
    semFilial.remove("codigo_filial");
    EXPECT_EQ(ValidaItemCitibank(LinhaMapa(semFilial)),
              QStringList{"Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"});
    EXPECT_EQ(ValidaItemCitibank(LinhaMapa(cheque())), QStringList());
    QVariantMap transferencia = semFilial;
    transferencia["tipo"] = "T";
    EXPECT_EQ(ValidaItemCitibank(LinhaMapa(transferencia)), QStringList());
    QVariantMap semModalidade = ted();
    semModalidade["modalidade_pagamento"] = " ";
    EXPECT_EQ(ValidaItemCitibank(LinhaMapa(semModalidade)),
              QStringList{"Modalidade de pagamento inválida ou não preenchida!"});
}

}  // namespace
