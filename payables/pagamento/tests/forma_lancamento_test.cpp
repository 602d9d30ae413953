// Launch forms of the fixed-list paying banks: the code and defaults each choice writes into the
// payment-modality row, the page a code shows, and the supplier data some choices read.
#include "DataBaseFixture.h"
#include "DocumentosBanco.h"
#include "Favorecido.h"
#include "RegrasAba.h"
#include "FormaLancamento.h"
#include "ModalidadeTitulo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pagamento;

namespace {

// Turns a code into its position in the bank's list, since AplicaFormaLancamento takes the
// position and not the code. The search stops at the first match, and codes are compared as text,
// so "1" does not find "01".
int Indice(int banco, const QString &leiaute, const QString &codigo)
{
    const auto &lista = FormasLancamento(banco, leiaute);
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).codigo == codigo)
            return i;
    // The same -1 that AplicaFormaLancamento reads as "no entry chosen", so a caller that expects
    // a real choice has to check the result first.
    return -1;
}

// A null column comes out as an empty string here, so this helper cannot tell null from empty
// text. Checks that care about the difference call valor(...).isNull() directly.
QString Texto(const RegistroModalidade &r, const char *coluna) { return r.valor(QString::fromLatin1(coluna)).toString(); }

} // namespace

// Works on the fixed lists alone and needs no database. The sizes and positions are pinned because
// a choice is identified by its index: inserting or reordering an entry changes what a given index
// means.
TEST(FormaLancamento, ListsAndPagesOfEachBank)
{
    // Bradesco: CNAB 240 and PAG-FOR have lists of their own; entries keep their trailing tab.
    EXPECT_EQ(FormasLancamento(237, QStringLiteral("PAGFOR")).size(), 8);
    // Index 6 is the seventh of the eight PAG-FOR entries. A new entry placed before it would make
    // this fail even if no code changed.
    EXPECT_EQ(FormasLancamento(237, QStringLiteral("PAGFOR")).at(6).codigo, "31");
    EXPECT_EQ(FormasLancamento(399).at(5).texto, "Arrecadação de Tributos Federais");
    EXPECT_EQ(FormasLancamento(1).size(), 16);
    const auto &bradesco = FormasLancamento(237, LeiauteCnab240);
    EXPECT_EQ(bradesco.first().texto, "Cadastro de favorecidos \t");
    EXPECT_EQ(bradesco.first().codigo, "99");
    // The tab is part of the stored text and is compared literally; trimming it in the list would
    // also change DESCRICAO_MODALIDADE, which is written from the same text.
    EXPECT_EQ(bradesco.at(Indice(237, LeiauteCnab240, "25")).texto, "Tributo - IPVA\t");
    EXPECT_EQ(bradesco.at(Indice(237, LeiauteCnab240, "30")).texto, "Liquidação de Títulos do Próprio Banco");
    EXPECT_EQ(FormasLancamento(745).at(2).codigo, "073");

    // One lookup: bank, layout and code in, page name out. An empty page name means that the
    // combination opens no page.
    struct Caso {
        int banco;
        const char *leiaute, *codigo, *pagina;
    };
    // The layout is part of the key: Bradesco's "25" opens the IPVA page under CNAB 240 and
    // nothing under PAG-FOR. The code is matched as text, so at bank 745 "081" has a page and "81"
    // has none.
    const Caso casos[] = {
        {237, "CNAB 240", "25", "TabIpvaBradeco"},  {237, "CNAB 240", "45", "TabPix"},
        {237, "CNAB 240", "11", "TabContasTributosComCodigoBarras"},
        {237, "PAGFOR", "31", "TabSheet_terceiro"}, {237, "PAGFOR", "30", "TabDDA"},
        {237, "PAGFOR", "25", ""},                  {341, "", "47", "tbPIX"},
        {341, "", "13", "TabDupBancariaItau"},      {33, "", "11", "TabContasTributosComCodigoBarrasSantander"},
        {33, "", "26", "TabIpvaSantander"},         {356, "", "19", "TabTributoReal"},
        {409, "", "07", "TabTributoUnb"},           {745, "", "081", "TabDupBancariaCtb"},
        {745, "", "81", ""},                        {1, "", "21", "TabTributoBB"},
        {41, "", "01", ""},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong page; the bank
    // and code are printed because the failing line is the same for the whole table.
    for (const Caso &c : casos)
        EXPECT_EQ(PaginaDaModalidade(c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo)),
                  QString::fromLatin1(c.pagina))
            << c.banco << " " << c.codigo;
}

// Gives the database tests a known starting point: two suppliers, one with full bank data and one
// with none, and one title for each. Tests add further banks, accounts or payments themselves when
// they need them.
class FormaLancamentoDb : public DataBaseTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, because the statements below already need a working
        // database.
        DataBaseTest::SetUp();
        // Rows that refer to others are removed before the rows they refer to: items and payments
        // before the payment-modality rows, those before the titles, and the titles before the
        // suppliers.
        for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.pagamento_titulo", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar", "erp_mat.fornecedor",
                              "erp_fin.banco", "erp_fin.conta_corrente_entidade"})
            Local(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // These names are what the Santander tests expect in BANCO_CREDITO. Banks 399 and 1 are
        // left out and inserted by the test that uses them.
        Local("insert into erp_fin.banco (codigo_banco, nome) values (33, 'Banco Santander S.A.'), "
              "(237, 'Banco Bradesco S.A.'), (341, 'Itaú Unibanco S.A.')");
        // Supplier 77 banks at 237 and has a PIX key, so it supplies the defaults under test.
        // Supplier 78 has neither bank nor key, and its entity 800 is where a later test attaches
        // accounts.
        Local("insert into erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade, "
              "codigo_banco, codigo_agencia, conta_corrente_fornecedor, digito_conta_corrente, tipo_chave, chave_pix) values "
              "(77, 'Açougue São José Ltda', 'J', '12.345.678/0001-95', 700, '237', '4321', '123456', '7', "
              "'CNP', '12345678000195'), "
              "(78, 'Sítio Boa Vista', 'F', '123.456.789-09', 800, null, null, null, null, null, null)");
        // Title 9701 is 100 for supplier 77 without a note; title 9702 is 200 for supplier 78 with
        // a note. The amounts and the note are what the later sums and messages are worked out
        // from.
        Local("insert into erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
              "data_emissao, data_vencimento, valor, observacao_pagfor) values "
              "(9701, 1, 77, 'NF 1', '2026-03-01', '2026-03-20', 100, null), "
              "(9702, 1, 78, 'NF 2', '2026-03-01', '2026-03-20', 200, 'PAGAR ANTES DAS 10H')");
    }

    // A row as the screen holds it before the choice: account data, an INSS parameter, a tax.
    RegistroModalidade Linha(qint64 titulo, int banco, bool novo)
    {
        // With novo false the row is read from the database, so the caller must have saved one for
        // this title and bank beforehand. The extra values below go into a new row only; a stored
        // row has them because it was itself saved from a new one.
        RegistroModalidade r = novo ? NovaModalidade(titulo, banco) : CarregaModalidade(titulo, banco);
        if (novo)
            r.defineVarios({{"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"ID_PARAMETRO_PAGAMENTO_INSS", 4},
                            {"FINALIDADE_DOC", "77"}, {"CODIGO_COMPENSACAO", "018"}, {"ID_CONTRIBUINTE", "12345678000195"},
                            {"RAZAO_SOCIAL_FAVORECIDO", "Açougue"}, {"CODIGO_FILIAL", "0012"}});
        return r;
    }
};

// Each case goes the full way: build the row, apply the choice, save, read back, compare.
// Comparing the reloaded row shows that a default, or an emptied column, also survives storage.
TEST_F(FormaLancamentoDb, EachChoiceWritesItsCodeAndDefaultsAndTheRowKeepsThem)
{
    // A case lists just the columns it is about; a column missing from esperado is not checked.
    struct Caso {
        int banco;
        const char *codigo;
        bool novo;
        QHash<QString, QVariant> antes;     // set on the row before the choice
        QHash<QString, QVariant> esperado;  // Null = empty column
    };
    // A default-constructed QVariant is null, which the comparison loop takes as "this column must
    // be empty".
    const QVariant N;
    // Read each case against what Linha puts in the row. For the first one, purpose "77" must
    // become "01" and the INSS pair 2100 and 4 must become null; for a stored "16" the purpose
    // "01" and the 2100 must still be there.
    const Caso casos[] = {
        // Bradesco: a new row takes purpose "01"; a stored one keeps its purpose. The INSS
        // parameter stays only on a DARF.
        {237, "25", true, {}, {{"MODALIDADE_PAGAMENTO", "25"}, {"DESCRICAO_MODALIDADE", "Tributo - IPVA\t"},
                               {"FINALIDADE_DOC", "01"}, {"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"},
                               {"CODIGO_PARAMETRO_PAG_INSS", N}, {"ID_PARAMETRO_PAGAMENTO_INSS", N}}},
        {237, "16", false, {}, {{"MODALIDADE_PAGAMENTO", "16"}, {"FINALIDADE_DOC", "01"},
                                {"CODIGO_PARAMETRO_PAG_INSS", "2100"}}},
        {237, "02", false, {}, {{"CONTA_CORRENTE", N}, {"CODIGO_AGENCIA_FORNECEDOR", N}, {"CODIGO_BANCO_FORNECEDOR", "237"}}},
        // Itaú PIX QR code: no bank, account, key; purpose "Fornecedores".
        {341, "47", true, {}, {{"CODIGO_BANCO_FORNECEDOR", N}, {"CONTA_CORRENTE", N}, {"TIPO_CHAVE", N},
                               {"CHAVE_PIX", N}, {"FINALIDADE_DOC", "20"}}},
        // PIX transfer: a key the row holds stays; the type comes from the supplier.
        {341, "45", true, {{"CHAVE_PIX", "fornecedor@exemplo.com.br"}, {"TIPO_CHAVE", QVariant()}},
         {{"CHAVE_PIX", "fornecedor@exemplo.com.br"}, {"TIPO_CHAVE", "CNP"}, {"CODIGO_BANCO_FORNECEDOR", N}}},
        {237, "45", false, {{"CHAVE_PIX", QVariant()}, {"PIX_QRCODE", "000201"}},
         {{"CHAVE_PIX", "12345678000195"}, {"PIX_QRCODE", N}}},
        // Banco Real: bills with bar code take "98" without FGTS, "22" with it; taxes lose the payee.
        {356, "11", true, {{"PAGAMENTO_FGTS", 0}}, {{"FINALIDADE_DOC", "98"}, {"RAZAO_SOCIAL_FAVORECIDO", "Açougue"}}},
        {356, "11", true, {{"PAGAMENTO_FGTS", 1}}, {{"FINALIDADE_DOC", "22"}}},
        {356, "18", true, {}, {{"FINALIDADE_DOC", "22"}, {"CODIGO_RECEITA_TRIBUTO", "6106"},
                               {"VALOR_RECEITA_BRUTA_ACUMULADA", 0}, {"RAZAO_SOCIAL_FAVORECIDO", N},
                               {"TIPO_PESSOA_FAVORECIDO", N}}},
        {356, "27", true, {}, {{"NUMERO_PARCELA_NOTIFICACAO", "5"}, {"FINALIDADE_DOC", "22"}}},
        {356, "41", true, {}, {{"RAZAO_SOCIAL_FAVORECIDO", "Açougue"}, {"ID_CONTRIBUINTE", N}, {"TIPO_CONTRIBUINTE", N}}},
        {356, "01", true, {}, {{"CODIGO_BANCO_FORNECEDOR", "356"}}},
        // Unibanco: its own codes; on a stored row only the bank changes.
        {409, "02", false, {{"FINALIDADE_DOC", "3"}, {"CODIGO_COMPENSACAO", "018"}},
         {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"FINALIDADE_DOC", "3"}, {"CODIGO_COMPENSACAO", "018"}}},
        {409, "05", true, {}, {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", "6106"},
                               {"CODIGO_COMPENSACAO", "5"}}},
        // Citibank: three-digit codes; only the administrative cheque keeps the branch.
        {745, "073", true, {}, {{"MODALIDADE_PAGAMENTO", "073"}, {"CODIGO_FILIAL", "0012"}, {"FINALIDADE_DOC", N},
                                {"CODIGO_COMPENSACAO", N}}},
        {745, "071", true, {}, {{"CODIGO_FILIAL", N}}},
        // Santander: DOC is clearing "700"; the supplier's bank and its name are read.
        {33, "03", true, {}, {{"CODIGO_COMPENSACAO", "700"}, {"CODIGO_BANCO_FORNECEDOR", "237"},
                              {"BANCO_CREDITO", "Banco Bradesco S.A."}, {"FINALIDADE_DOC", "20"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo + (c.novo ? " new" : " stored"));
        // Several cases share title 9701 and a bank. A row left from the previous case could be
        // the one loaded below, and its value would count in what a new row proposes.
        Local("delete from erp_fin.titulo_pagar_modalidade");
        if (!c.novo) {   // a stored row carrying the INSS parameter and purpose "01"
            RegistroModalidade guardada = Linha(9701, c.banco, true);
            // Linha leaves "77" as the purpose, so it is replaced before saving; the stored cases
            // then start from "01", the value the "16" case expects to find unchanged.
            guardada.define("FINALIDADE_DOC", QStringLiteral("01"));
            GravaModalidade(guardada);
        }
        // For a stored case this reads the saved row back instead of going on with guardada, so
        // the choice works on a row as the database returns it.
        RegistroModalidade r = Linha(9701, c.banco, c.novo);
        // Applied last and in memory, so a case can override both the helper's values and the
        // stored ones. The stored Bradesco "45" case empties CHAVE_PIX this way, and the
        // supplier's key 12345678000195 then fills it.
        r.defineVarios(c.antes);
        // The lookup and the call below must use the same layout, because an index has meaning
        // only within the list it was taken from.
        const int indice = Indice(c.banco, LeiauteCnab240, QString::fromLatin1(c.codigo));
        // ASSERT leaves the test at once: with -1 nothing would be applied, and the column checks
        // that follow would report misleading differences.
        ASSERT_GE(indice, 0);
        const auto res = AplicaFormaLancamento(r, LeiauteCnab240, indice, c.novo, LeTituloDaModalidade(9701));
        EXPECT_TRUE(res.aplicada);
        // Checked before saving, on the row in memory, so a wrong code is told apart from one lost
        // on the way through the database.
        EXPECT_EQ(Texto(r, "MODALIDADE_PAGAMENTO"), QString::fromLatin1(c.codigo));
        GravaModalidade(r);
        const RegistroModalidade lida = CarregaModalidade(9701, c.banco);
        for (auto it = c.esperado.cbegin(); it != c.esperado.cend(); ++it) {
            // Null needs a branch of its own, since toString() gives "" for a null and would let
            // an empty string pass as an empty column. The other branch compares as text, so the
            // integer 4 in a case matches whatever numeric type the column is read back as.
            if (it.value().isNull())
                EXPECT_TRUE(lida.valor(it.key()).isNull()) << it.key().toStdString() << " = "
                                                           << lida.valor(it.key()).toString().toStdString();
            else
                EXPECT_EQ(lida.valor(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        }
    }
}

// PAG-FOR and HSBC: the defaults each choice writes; HSBC's own bank goes where none is named and
// only its federal taxes keep the INSS payment parameter.
TEST_F(FormaLancamentoDb, PagforHsbcAndBancoDoBrasilChoicesWriteTheirDefaults)
{
    // SetUp inserts just 33, 237 and 341, so the two further banks of this table are added here.
    Local("insert into erp_fin.banco (codigo_banco, nome) values (399, 'HSBC Bank Brasil S.A.'), (1, 'Banco do Brasil S.A.')");
    // There is no novo member because each case runs on a new row.
    struct Caso {
        int banco;
        const char *leiaute, *codigo;
        QHash<QString, QVariant> antes;
        QHash<QString, QVariant> esperado;  // Null = empty column
    };
    const QVariant N;
    // The three HSBC transfer situations belong together: an empty bank becomes 399 for "01", a
    // bank 237 stays for "05", and 399 itself is emptied for "31". Codes are expected in three
    // digits, so bank 1 is read back as "001".
    const Caso casos[] = {
        {237, "PAGFOR", "01", {}, {{"TIPO_DOCUMENTO", "05"}, {"CODIGO_PARAMETRO_PAG_INSS", N}}},
        {237, "PAGFOR", "07", {}, {{"CAMPO_LIVRE", "C"}, {"MODALIDADE_PAGAMENTO", "07"}}},
        {237, "PAGFOR", "31", {}, {{"DESCRICAO_MODALIDADE", "Título de Terceiro (Boleto Bancário)"}}},
        {399, "", "01", {{"CODIGO_BANCO_FORNECEDOR", QVariant()}}, {{"TIPO_CONTA", "1"}, {"CODIGO_BANCO_FORNECEDOR", "399"},
                                                                    {"CODIGO_PARAMETRO_PAG_INSS", N}}},
        {399, "", "05", {{"CODIGO_BANCO_FORNECEDOR", "237"}}, {{"TIPO_CONTA", "2"}, {"CODIGO_BANCO_FORNECEDOR", "237"}}},
        {399, "", "34", {}, {{"FINALIDADE_DOC", "95"}, {"CODIGO_PARAMETRO_PAG_INSS", "2100"}, {"ID_PARAMETRO_PAGAMENTO_INSS", 4}}},
        {399, "", "30", {{"CODIGO_BANCO_FORNECEDOR", QVariant()}}, {{"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "1"},
                                                                    {"CODIGO_BANCO_FORNECEDOR", "399"}}},
        {399, "", "31", {{"CODIGO_BANCO_FORNECEDOR", "399"}}, {{"CODIGO_BANCO_FORNECEDOR", N}, {"FINALIDADE_DOC", "1"}}},
        // Banco do Brasil: no INSS parameter; its own bank for a credit, none for a payment order.
        {1, "", "01", {}, {{"CODIGO_BANCO_FORNECEDOR", "001"}, {"FINALIDADE_DOC", "20"}, {"ID_CONTRIBUINTE", N},
                           {"CODIGO_PARAMETRO_PAG_INSS", N}, {"TIPO_PESSOA_FAVORECIDO", "F"}}},
        {1, "", "10", {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CONTA_CORRENTE", "123"}},
         {{"CODIGO_BANCO_FORNECEDOR", N}, {"CONTA_CORRENTE", N}, {"BANCO_CREDITO", N}}},
        {1, "", "04", {}, {{"FINALIDADE_DOC", "30"}}},
        {1, "", "18", {}, {{"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", 0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        // Clears the previous case's row, so that the reload by title and bank can find only the
        // one saved in this round.
        Local("delete from erp_fin.titulo_pagar_modalidade");
        RegistroModalidade r = Linha(9701, c.banco, true);
        // These values replace the ones from Linha; the cases with a null bank need this, because
        // the supplier of title 9701 has bank 237.
        r.defineVarios(c.antes);
        // Here the layout decides the list: "01" at Bradesco means the PAG-FOR entry only if the
        // same layout goes to both Indice and AplicaFormaLancamento.
        const QString leiaute = QString::fromLatin1(c.leiaute);
        const int indice = Indice(c.banco, leiaute, QString::fromLatin1(c.codigo));
        ASSERT_GE(indice, 0);
        EXPECT_TRUE(AplicaFormaLancamento(r, leiaute, indice, true, LeTituloDaModalidade(9701)).aplicada);
        GravaModalidade(r);
        const RegistroModalidade lida = CarregaModalidade(9701, c.banco);
        for (auto it = c.esperado.cbegin(); it != c.esperado.cend(); ++it) {
            // Null and empty text are kept apart here too: an expected null must come back from
            // the database as null, not as "".
            if (it.value().isNull())
                EXPECT_TRUE(lida.valor(it.key()).isNull()) << it.key().toStdString();
            else
                EXPECT_EQ(lida.valor(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        }
    }
}

// The steps build on each other: rows r and s are reused from call to call, and what one choice
// leaves in them is the input of the next. Moving a step changes the expected values after it.
TEST_F(FormaLancamentoDb, SantanderSupplierBankAndMessages)
{
    // Read once, before any account exists for entity 800, and passed again after one is inserted.
    // The later result 341 therefore depends on the account being looked up when the choice is
    // applied.
    const TituloDaModalidade comNota = LeTituloDaModalidade(9702);
    // The warning checks below mean nothing without the note, so the test stops here if it was not
    // read.
    ASSERT_EQ(comNota.observacaoPagfor, "PAGAR ANTES DAS 10H");
    const int credito = Indice(33, {}, "01"), doc = Indice(33, {}, "03"), darf = Indice(33, {}, "16");

    // Credit to an account at Santander for a supplier banking elsewhere: the message, then 33.
    RegistroModalidade r = NovaModalidade(9701, 33);
    // The supplier of title 9701 banks at 237, so a credit within Santander does not fit: the
    // caller gets the message and the row is still filled, with bank "033" and clearing code
    // "000".
    auto res = AplicaFormaLancamento(r, {}, credito, true, LeTituloDaModalidade(9701));
    EXPECT_EQ(res.informacao, MsgSomenteTransferencia);
    EXPECT_EQ(Texto(r, "CODIGO_BANCO_FORNECEDOR"), "033");
    EXPECT_EQ(Texto(r, "CODIGO_COMPENSACAO"), "000");
    EXPECT_EQ(res.aviso, QString());
    // The same row goes in again with novo false. It already holds "033" from the first call, so
    // no message comes back.
    res = AplicaFormaLancamento(r, {}, credito, false, LeTituloDaModalidade(9701));
    EXPECT_EQ(res.informacao, QString());   // already at Santander

    // A supplier with no bank anywhere: 0 and no name; a DARF cannot carry the title's note.
    RegistroModalidade s = NovaModalidade(9702, 33);
    // Supplier 78 has no bank and no account yet, so the bank ends as 0, written "000", and there
    // is no bank name to look up.
    res = AplicaFormaLancamento(s, {}, darf, true, comNota);
    EXPECT_EQ(Texto(s, "CODIGO_BANCO_FORNECEDOR"), "000");
    EXPECT_TRUE(s.valor("BANCO_CREDITO").isNull());
    EXPECT_EQ(res.aviso, MsgObservacaoPagfor);
    EXPECT_EQ(Texto(s, "MODALIDADE_PAGAMENTO"), "16");   // the entry stays chosen
    // The same title and note with a DOC instead of a DARF: the warning depends on the chosen form
    // as well as on the note.
    res = AplicaFormaLancamento(s, {}, doc, true, comNota);
    EXPECT_EQ(res.aviso, QString());

    // ... its first active account gives the bank; the bank stored on the row wins over both.
    Local("insert into erp_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido, "
          "codigo_banco, ativa) values (1, 800, 800, 104, 0), (2, 800, 800, 341, 1)");
    // Of the two accounts, the one at 104 has ativa 0 and is skipped, although its id is lower;
    // the active one gives 341. The "000" left in s by the earlier calls does not count as a bank
    // already chosen.
    AplicaFormaLancamento(s, {}, doc, true, comNota);
    EXPECT_EQ(Texto(s, "CODIGO_BANCO_FORNECEDOR"), "341");
    EXPECT_EQ(Texto(s, "BANCO_CREDITO"), "Itaú Unibanco S.A.");
    // Saved with "033" and then changed to "001" in memory only, which gives three different
    // candidates: 033 in the database, 001 on the row and 341 from the account.
    s.define("CODIGO_BANCO_FORNECEDOR", QStringLiteral("033"));
    GravaModalidade(s);
    s.define("CODIGO_BANCO_FORNECEDOR", QStringLiteral("001"));
    // With novo false the stored "033" replaces both the unsaved "001" and the account's 341, and
    // the bank name is looked up again to match.
    AplicaFormaLancamento(s, {}, doc, false, comNota);
    EXPECT_EQ(Texto(s, "CODIGO_BANCO_FORNECEDOR"), "033");
    EXPECT_EQ(Texto(s, "BANCO_CREDITO"), "Banco Santander S.A.");

    // No entry chosen: nothing is set.
    RegistroModalidade t = NovaModalidade(9701, 33);
    // -1 is also what Indice returns for an unknown code. The call reports aplicada false and
    // leaves the code column null, so a caller can tell that there is nothing to save.
    EXPECT_FALSE(AplicaFormaLancamento(t, {}, -1, true, LeTituloDaModalidade(9701)).aplicada);
    EXPECT_TRUE(t.valor("MODALIDADE_PAGAMENTO").isNull());
}

// Follows title 9701, worth 100, through instructions a (60), b (30) and c (50), which are in turn
// open, rejected or settled. The sums after each step depend on all the steps before it.
TEST_F(FormaLancamentoDb, ANewRowProposesWhatTheInstructionsDoNotYetCover)
{
    // Gives supplier 78 a type of its own. Supplier 77 has none in the inserted data, so the two
    // rows below show the default "1" next to a type taken from the supplier.
    Local("update erp_mat.fornecedor set tipo_conta = '2' where codigo_fornecedor = 78");
    // Nothing instructed: the whole updated value; the supplier's account type.
    RegistroModalidade a = NovaModalidade(9701, 237);
    EXPECT_DOUBLE_EQ(a.valor("VALOR").toDouble(), 100.0);
    EXPECT_EQ(Texto(a, "TIPO_CONTA"), "1");
    EXPECT_EQ(Texto(NovaModalidade(9702, 237), "TIPO_CONTA"), "2");

    // The new row already proposes 100; lowering it to 60 before saving leaves a remainder that
    // can be measured.
    a.define("VALOR", 60.0);
    GravaModalidade(a);
    // 100 less the 60 already instructed leaves 40. The saved row is at bank 237 and the new one
    // at 341, so the sum runs over the title and not over one bank.
    EXPECT_DOUBLE_EQ(NovaModalidade(9701, 341).valor("VALOR").toDouble(), 40.0);

    // Rejected by the bank: may be instructed again; settled: counts as paid.
    Local(QStringLiteral("insert into erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                         "sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento, retorno) values "
                         "(1, 1, 9701, %1, 60, 'R')").arg(a.id));
    // The item with return "R" does not remove the instruction from lancado: it is counted there
    // and again in rejeitado, and the two cancel out, 60 - 60 = 0 open.
    TotaisModalidade t = TotaisDaModalidade(9701);
    EXPECT_DOUBLE_EQ(t.lancado, 60.0);
    EXPECT_DOUBLE_EQ(t.rejeitado, 60.0);
    EXPECT_DOUBLE_EQ(t.emAberto(), 0.0);
    // With nothing open any more, the proposal goes back from 40 to the full 100.
    EXPECT_DOUBLE_EQ(NovaModalidade(9701, 341).valor("VALOR").toDouble(), 100.0);

    // Two more instructions besides the rejected a: b will be settled below, while c stays without
    // a return from the bank.
    RegistroModalidade b = NovaModalidade(9701, 341);
    b.define("VALOR", 30.0);
    GravaModalidade(b);
    RegistroModalidade c = NovaModalidade(9701, 33);
    c.define("VALOR", 50.0);
    GravaModalidade(c);
    // Return "O" marks b's item, and the payment inserted next carries b's id. Both are tied to
    // the same instruction, which is how its 30 shows up in liquidado and in baixada.
    Local(QStringLiteral("insert into erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                         "sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento, retorno) values "
                         "(2, 1, 9701, %1, 30, 'O')").arg(b.id));
    Local(QStringLiteral("insert into erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, "
                         "sequencial_titulo_pagar, valor_bruto, id_titulo_pagar_modalidade) values (1, 1, 9701, 30, %1)")
              .arg(b.id));
    t = TotaisDaModalidade(9701);
    // 60 + 30 + 50, the rejected and the settled instruction included.
    EXPECT_DOUBLE_EQ(t.lancado, 140.0);
    EXPECT_DOUBLE_EQ(t.liquidado, 30.0);
    // 140 less the rejected 60, which is the settled 30 plus the 50 still waiting in c.
    EXPECT_DOUBLE_EQ(t.total(), 80.0);
    EXPECT_DOUBLE_EQ(t.baixada, 30.0);
    EXPECT_DOUBLE_EQ(NovaModalidade(9701, 1).valor("VALOR").toDouble(), 50.0);
    // Totals are kept per title: nothing was instructed for 9702, and the result is zero, not an
    // error.
    EXPECT_DOUBLE_EQ(TotaisDaModalidade(9702).lancado, 0.0);
    // The check before saving counts the other instructions the same way: the rejected and the
    // settled ones are not in it.
    EXPECT_DOUBLE_EQ(ContextoDaModalidade(c).totalOutrasModalidades, 0.0);
    // For a new row c counts as another instruction, hence 50. In the check above c was the row
    // being examined, so its own 50 was left out and the result was 0.
    EXPECT_DOUBLE_EQ(ContextoDaModalidade(NovaModalidade(9701, 1)).totalOutrasModalidades, 50.0);
}

// The payment-data checks compare a boleto's value with the title's open value: what is left to
// pay once its payments are taken off (title 9701 of 100,00 without fine or interest), never below
// zero.
TEST_F(FormaLancamentoDb, TheChecksReadWhatIsLeftToPayOfAPartlyPaidTitle)
{
    // The starting point: with no payment the open value is the title's full 100.
    EXPECT_DOUBLE_EQ(ContextoDaModalidade(NovaModalidade(9701, 237)).valorAberto, 100.0);
    Local("insert into erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, "
          "sequencial_titulo_pagar, valor_bruto, valor_liquido) values (1, 1, 9701, 40, 40)");
    // Read again after the payment, because the context holds the numbers of the moment it was
    // built.
    const ContextoModalidade c = ContextoDaModalidade(NovaModalidade(9701, 237));
    // The payment lowers valorAberto and leaves valor alone, so the two can differ and must not be
    // used for one another.
    EXPECT_DOUBLE_EQ(c.valor, 100.0);
    EXPECT_DOUBLE_EQ(c.valorAberto, 60.0);  // 100 - 40
    Local("insert into erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, "
          "sequencial_titulo_pagar, valor_bruto, valor_liquido) values (2, 2, 9701, 70, 70)");
    // 40 + 70 = 110, and 100 - 110 would be -10; the result is held at zero.
    EXPECT_DOUBLE_EQ(ContextoDaModalidade(NovaModalidade(9701, 237)).valorAberto, 0.0);  // 110 paid of 100
}

// Banrisul, Safra, Sofisa and Sicoob: the code lists give the clearing code and, on a new record,
// the defaults of the kind of payment with the other kinds' columns emptied.
TEST(DocumentosBanco, CodeListsGiveClearingCodeAndNewRecordDefaults)
{
    // Fills columns of several kinds of payment at once, so that each emptying can be seen. "X" is
    // not a value the rules write, so finding it afterwards proves that the clearing code was not
    // touched, and bank 0 stands ready to be emptied.
    const auto registro = [](int banco, const char *codigo) {
        RegistroModalidade r;
        r.define("CODIGO_BANCO", banco);
        r.define("MODALIDADE_PAGAMENTO", QString::fromLatin1(codigo));
        r.define("CODIGO_COMPENSACAO", QStringLiteral("X"));
        r.define("CODIGO_BARRA", QStringLiteral("23791100100000999903381260007827136179000063"));
        r.define("CODIGO_RECEITA_TRIBUTO", QStringLiteral("0220"));
        r.define("NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("123"));
        r.define("CODIGO_PARAMETRO_PAG_INSS", 2100);
        r.define("CODIGO_BANCO_FORNECEDOR", 0);
        r.define("ID_TIPO_CODBAR", 5);
        return r;
    };
    // finalidade has two special values that must not be mixed up: "" demands an empty purpose,
    // while "-" skips the check.
    struct Caso {
        int banco;
        const char *codigo;
        bool novo;
        const char *compensacao;   // "" emptied
        const char *finalidade;    // "-" unchanged (empty)
        bool boletoMantido;
        const char *tipoDocumento; // Safra only ("" elsewhere)
    };
    // Example: a new "30" at bank 41 starts with clearing "X" and a bar code, and ends with
    // clearing "", purpose "3" and no bar code. The stored "01" at the same bank keeps both.
    const Caso casos[] = {
        {41, "10", true, "018", "20", false, ""},   // the new-record list takes "10" as a transfer
        {41, "05", true, "700", "", true, ""},      // "05" only in the tab's list: nothing emptied
        {41, "41", false, "018", "-", true, ""},
        {41, "01", false, "X", "-", true, ""},      // a stored row keeps its clearing code
        {41, "45", true, "009", "20", false, ""},
        {41, "30", true, "", "3", false, ""},
        {637, "01", false, "", "-", true, ""},      // no transfer: emptied
        {637, "41", false, "018", "-", true, ""},
        {637, "03", true, "700", "20", false, ""},
        {756, "43", true, "018", "20", false, ""},
        {756, "17", true, "", "3", false, ""},
        {422, "TED", false, "02", "-", true, "OUT"},
        {422, "CC", true, "03", "", false, "OUT"},
        {422, "CHQ", true, "", "", false, "OUT"},
        {422, "COB", true, "", "", false, "OUT"},
        {1, "01", true, "X", "-", true, ""},        // other banks: untouched
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo + (c.novo ? " new" : " stored"));
        RegistroModalidade r = registro(c.banco, c.codigo);
        // Holds the last code applied and is both read and updated by the call. It starts empty
        // for each case, so no case is influenced by the one before it.
        QString ultima;
        AplicaRegrasDocumentosBanco(r, c.novo, ultima);
        EXPECT_EQ(Texto(r, "CODIGO_COMPENSACAO"), QString::fromLatin1(c.compensacao));
        // Guarded because "-" is a mark of this table and not an expected column value.
        if (QLatin1String(c.finalidade) != QLatin1String("-")) {
            EXPECT_EQ(Texto(r, "FINALIDADE_DOC"), QString::fromLatin1(c.finalidade));
        }
        EXPECT_EQ(!Texto(r, "CODIGO_BARRA").isEmpty(), c.boletoMantido);
        EXPECT_EQ(Texto(r, "TIPO_DOCUMENTO"), QString::fromLatin1(c.tipoDocumento));
        // These two defaults belong to a new record at banks 41, 422, 637 and 756. Bank 1 is left
        // out since its row must come back as it went in, including the bank 0.
        if (c.novo && c.banco != 1) {
            EXPECT_EQ(Texto(r, "TIPO_PESSOA_FAVORECIDO"), "F");
            EXPECT_TRUE(r.valor("CODIGO_BANCO_FORNECEDOR").isNull()) << "bank 0 emptied";
        }
    }

    // A tax code keeps the reference and the INSS code only for "16".
    for (const char *codigo : {"16", "18"}) {
        // The row starts with the reference "123" and the INSS code 2100, so whatever is missing
        // after the call was removed by it.
        RegistroModalidade r = registro(41, codigo);
        QString ultima;
        AplicaRegrasDocumentosBanco(r, true, ultima);
        // Both sides are booleans: for "16" the column is filled and the comparison reads false ==
        // false, for "18" it is emptied and reads true == true.
        EXPECT_EQ(Texto(r, "NUMERO_REFERENCIA_TRIBUTO").isEmpty(), QLatin1String(codigo) == QLatin1String("18")) << codigo;
        EXPECT_EQ(r.valor("CODIGO_PARAMETRO_PAG_INSS").isNull(), QLatin1String(codigo) == QLatin1String("18")) << codigo;
        // The caller's variable now holds the code just applied; the next call relies on it to
        // know what the record was before.
        EXPECT_EQ(ultima, QString::fromLatin1(codigo));
    }

    // The bar-code layout survives a change to a credit code only from another credit code.
    for (const auto &[antes, mantem] : {std::pair{"30", false}, std::pair{"41", true}, std::pair{"", true}}) {
        SCOPED_TRACE(antes);
        RegistroModalidade r = registro(41, "01");
        // Puts the previous code in by hand, in place of a first call that would already have
        // changed the row.
        QString ultima = QString::fromLatin1(antes);
        AplicaRegrasDocumentosBanco(r, true, ultima);
        // Coming from "30" the layout 5 is emptied, and coming from "41" it stays. An empty
        // previous code keeps it as well, so the first choice on a record does not lose it.
        EXPECT_EQ(!r.valor("ID_TIPO_CODBAR").isNull(), mantem);
        EXPECT_EQ(ultima, "01");
    }

    // The kind depends on bank and code together: "20" is a tax at 637 and a boleto at 41. An
    // unknown pair gives Nenhum, as for "11" at 422, or for "1" at 41, where the leading zero is
    // missing.
    EXPECT_EQ(DocumentoDaModalidade(637, QStringLiteral("20")), DocumentoBanco::Tributo);
    EXPECT_EQ(DocumentoDaModalidade(41, QStringLiteral("20")), DocumentoBanco::Boleto);
    EXPECT_EQ(DocumentoDaModalidade(637, QStringLiteral("47")), DocumentoBanco::Pix);
    EXPECT_EQ(DocumentoDaModalidade(756, QStringLiteral("11")), DocumentoBanco::Contas);
    EXPECT_EQ(DocumentoDaModalidade(422, QStringLiteral("11")), DocumentoBanco::Nenhum);
    EXPECT_EQ(DocumentoDaModalidade(41, QStringLiteral("1")), DocumentoBanco::Nenhum);
}

// Covers three columns that a new record gets or loses according to the kind of payment: the TED
// purpose, the debit form and the FGTS identifier.
TEST(DocumentosBanco, TedPurposeDebitFormAndFgtsOfANewRecord)
{
    struct Caso {
        int banco;
        const char *codigo;
        const char *finalidadeTedAntes;   // what the row held
        const char *finalidadeTed, *indicativo;
    };
    // The filled "7" and the empty text tell two rules apart: "01" at bank 41 turns "" into "5"
    // but leaves "7", while "41" at bank 637 turns "7" into "5".
    const Caso casos[] = {
        {41, "01", "7", "7", "01"},     // Banrisul keeps a purpose already chosen
        {41, "01", "", "5", "01"},
        {637, "41", "7", "5", "01"},    // Sofisa and Sicoob set it always
        {756, "03", "", "5", "01"},
        {756, "30", "7", "", ""},       // boleto: both emptied
        {637, "17", "7", "", ""},       // tax: both emptied, the FGTS identifier kept
        {422, "CC", "7", "7", "01"},    // Safra: the occurrence "Inclusão"
        {422, "COB", "7", "", "01"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        RegistroModalidade r;
        r.define("CODIGO_BANCO", c.banco);
        r.define("MODALIDADE_PAGAMENTO", QString::fromLatin1(c.codigo));
        r.define("FINALIDADE_TED", QString::fromLatin1(c.finalidadeTedAntes));
        // Neither "01" nor "" is the starting value, so both outcomes in the table can come only
        // from the rules.
        r.define("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("03"));
        r.define("ID_FGTS", QStringLiteral("FGTS123"));
        QString ultima;
        AplicaRegrasDocumentosBanco(r, true, ultima);
        EXPECT_EQ(Texto(r, "FINALIDADE_TED"), QString::fromLatin1(c.finalidadeTed));
        EXPECT_EQ(Texto(r, "INDICATIVO_FORMA_PAGAMENTO"), QString::fromLatin1(c.indicativo));
        // Compares two booleans: the identifier must be null for each code of the table except
        // "17".
        EXPECT_EQ(r.valor("ID_FGTS").isNull(), QLatin1String(c.codigo) != QLatin1String("17"))
            << "the FGTS identifier goes with the seal of the credit and boleto forms";
    }
}

// Two steps decide the parties: the panel works out what is visible for the bank and code, then
// AplicaPartesDaModalidade fills or clears the row accordingly. No database is involved; the
// title's data is built by hand.
TEST(PartesModalidade, FavouredPayerAndDrawerByBankAndCode)
{
    // A title without a separate favoured party, so the supplier takes that role. The local
    // company matters for the payer at bank 341.
    PartesTitulo fornecedor;
    fornecedor.razaoFornecedor = QStringLiteral("ACOUGUE SAO JOSE LTDA");
    fornecedor.tipoPessoaFornecedor = QStringLiteral("J");
    fornecedor.cgcFornecedor = QStringLiteral("12.345.678/0001-95");
    fornecedor.temEmpresaLocal = true;
    fornecedor.razaoEmpresaLocal = QStringLiteral("FRIGORIFICO BRUMAL LTDA");
    fornecedor.tipoPessoaEmpresaLocal = QStringLiteral("J");
    fornecedor.cgcEmpresaLocal = QStringLiteral("11222333000181");
    // Copied after the supplier and company fields are set, so the two titles differ only in the
    // favoured party's data.
    PartesTitulo comFavorecido = fornecedor;
    comFavorecido.codigoFavorecido = 88;
    comFavorecido.razaoFavorecido = QStringLiteral("TRANSPORTES ALFA");
    comFavorecido.tipoPessoaFavorecido = QStringLiteral("F");
    comFavorecido.cgcFavorecido = QVariant();   // no document: left empty
    comFavorecido.bancoFavorecido = 341;
    comFavorecido.agenciaFavorecido = QStringLiteral("0457");
    comFavorecido.digitoAgenciaFavorecido = QStringLiteral("1");
    comFavorecido.contaFavorecido = QStringLiteral("99887");
    comFavorecido.digitoContaFavorecido = QStringLiteral("6");

    // titulo points to one of the two locals above, and that address is also used further down to
    // recognise the cases with a favoured party.
    struct Caso {
        int banco;
        const char *leiaute, *codigo;
        bool novo;
        const PartesTitulo *titulo;
        const char *nome, *documento, *tipo;   // expected favoured party ("" empty)
        bool nomeVisivel, dadosVisiveis;
        const char *sacador, *pagador;         // expected drawer's and payer's names
    };
    // Written with its punctuation: the document is expected in the row exactly as the supplier
    // has it, not reduced to digits.
    const char *cnpj = "12.345.678/0001-95";
    const char *acougue = "ACOUGUE SAO JOSE LTDA";
    // Visibility drives the content on a new row: bank 1 with "01" shows both and fills all three
    // columns, "11" shows the name and fills just that, and "16" hides both and leaves them empty.
    // For a favoured party without a document the supplier's CNPJ is not used in its place.
    const Caso casos[] = {
        {1, "", "01", true, &fornecedor, acougue, cnpj, "J", true, true, "", ""},
        {1, "", "16", true, &fornecedor, "", "", "", false, false, "", ""},        // tax page: both cleared
        {1, "", "11", true, &fornecedor, acougue, "", "", true, false, "", ""},    // bills: name only
        {356, "", "11", true, &fornecedor, acougue, "", "", true, false, "", ""},
        {33, "", "25", true, &fornecedor, "", "", "", false, false, "", ""},       // IPVA
        {33, "", "11", true, &fornecedor, acougue, cnpj, "J", true, true, "", ""},
        {237, "CNAB 240", "16", true, &fornecedor, acougue, "", "", true, false, "", ""},
        {237, "PAGFOR", "03", true, &fornecedor, acougue, cnpj, "J", true, true, "", ""},
        {409, "", "07", true, &fornecedor, acougue, "", "", true, false, "", ""},
        {745, "", "081", true, &fornecedor, acougue, cnpj, "J", true, true, "", ""},
        {41, "", "16", true, &fornecedor, "", "", "", false, false, "", ""},
        {756, "", "01", true, &fornecedor, acougue, cnpj, "J", true, true, "", ""},
        {104, "", "01", true, &fornecedor, acougue, cnpj, "J", true, true, "", ""},   // no tab: nothing cleared
        {1, "", "16", false, &fornecedor, "NOME GUARDADO", "", "", false, false, "", ""},   // a stored row keeps it
        {1, "", "01", true, &comFavorecido, "TRANSPORTES ALFA", "", "F", true, true, "", ""},
        // Itaú: an empty drawer is the favoured party, an empty payer the local company.
        {341, "", "30", true, &fornecedor, acougue, cnpj, "J", true, true, acougue, "FRIGORIFICO BRUMAL LTDA"},
        {341, "", "16", true, &fornecedor, acougue, "", "", true, false, acougue, "FRIGORIFICO BRUMAL LTDA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.codigo + (c.novo ? " new" : " stored"));
        RegistroModalidade r;
        r.define("CODIGO_BANCO", c.banco);
        r.define("MODALIDADE_PAGAMENTO", QString::fromLatin1(c.codigo));
        // Only the name is preset, so in the stored case the empty document and person type show
        // that nothing is filled in from the supplier.
        if (!c.novo)
            r.define("RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("NOME GUARDADO"));
        // A fresh panel per case is needed because a code unknown to the bank leaves it unchanged;
        // bank 104 thus shows the starting state, with name and data both visible.
        PainelFavorecido painel;
        // Has to run before AplicaPartesDaModalidade, which takes the finished panel as input.
        AtualizaPainelFavorecido(painel, c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo));
        EXPECT_EQ(painel.nome, c.nomeVisivel);
        EXPECT_EQ(painel.dados, c.dadosVisiveis);
        AplicaPartesDaModalidade(r, c.novo, painel, *c.titulo);
        EXPECT_EQ(Texto(r, "RAZAO_SOCIAL_FAVORECIDO"), QString::fromLatin1(c.nome));
        EXPECT_EQ(Texto(r, "CNPJ_CPF_FAVORECIDO"), QString::fromLatin1(c.documento));
        EXPECT_EQ(Texto(r, "TIPO_PESSOA_FAVORECIDO"), QString::fromLatin1(c.tipo));
        EXPECT_EQ(Texto(r, "RAZAO_SOCIAL_SACADOR"), QString::fromLatin1(c.sacador));
        EXPECT_EQ(Texto(r, "RAZAO_SOCIAL_PAGADOR"), QString::fromLatin1(c.pagador));
        // Account data is checked where the title names a favoured party: its bank 341 and account
        // are expected, and the supplier's data has no part in them.
        if (c.titulo == &comFavorecido) {
            EXPECT_EQ(Texto(r, "CODIGO_BANCO_FORNECEDOR"), "341");
            EXPECT_EQ(Texto(r, "CODIGO_AGENCIA_FORNECEDOR") + Texto(r, "DIGITO_AGENCIA_FORNECEDOR"), "04571");
            EXPECT_EQ(Texto(r, "CONTA_CORRENTE") + Texto(r, "DIGITO_CONTA_CORRENTE"), "998876");
        }
    }

    // Itaú: a drawer or payer already typed stays; the drawer's document follows the favoured party.
    RegistroModalidade r;
    r.define("CODIGO_BANCO", 341);
    r.define("MODALIDADE_PAGAMENTO", QStringLiteral("31"));
    r.define("RAZAO_SOCIAL_SACADOR", QStringLiteral("AVALISTA S.A."));
    r.define("RAZAO_SOCIAL_PAGADOR", QStringLiteral("OUTRA EMPRESA"));
    // A new record with a default panel, where name and data are visible, so the typed names stay
    // because they were already filled and not because the panel hides something.
    AplicaPartesDaModalidade(r, true, PainelFavorecido{}, fornecedor);
    EXPECT_EQ(Texto(r, "RAZAO_SOCIAL_SACADOR"), "AVALISTA S.A.");
    EXPECT_EQ(Texto(r, "RAZAO_SOCIAL_PAGADOR"), "OUTRA EMPRESA");
    EXPECT_EQ(Texto(r, "CNPJ_CPF_SACADOR"), cnpj);
    EXPECT_EQ(Texto(r, "TIPO_PESSOA_SACADOR"), "J");
    // The typed payer keeps its name, and the local company's document is not put beside it.
    EXPECT_TRUE(r.valor("CNPJ_CPF_PAGADOR").isNull());

    // The payer panel: shown for "30" "31", hidden for "13" "19" "28", other codes leave it.
    PainelFavorecido painel;
    // One panel serves all five codes, so the order carries the meaning: "01" is false because
    // "13" hid the payer just before, and "16" is true because "31" had shown it.
    for (const auto &[codigo, pagador] : {std::pair{"13", false}, std::pair{"01", false}, std::pair{"31", true},
                                          std::pair{"16", true}, std::pair{"28", false}}) {
        AtualizaPainelFavorecido(painel, 341, QString(), QString::fromLatin1(codigo));
        EXPECT_EQ(painel.pagador, pagador) << codigo;
    }
    // A code named nowhere for the bank leaves the favoured controls as the last code left them.
    AtualizaPainelFavorecido(painel, 1, QString(), QStringLiteral("16"));
    // "1" is not "01", so it names nothing at bank 1 and the name stays hidden as "16" left it.
    AtualizaPainelFavorecido(painel, 1, QString(), QStringLiteral("1"));
    EXPECT_FALSE(painel.nome);
}

// Checks which items of a choice can be picked for each code, without touching a record.
TEST(RegrasAba, ServiceTypeAndClearingItemsOfferedByCode)
{
    // The offered items, one character per item ("1" offered); "" when the page has no choice.
    const auto oferecidos = [](const GrupoEscolha &g) {
        // One character is added per entry of habilitados, so comparing the string also checks the
        // number and order of the items; a group without items gives "".
        QString s;
        for (bool h : g.habilitados)
            s += h ? u'1' : u'0';
        return s;
    };
    struct Caso {
        int banco;
        const char *leiaute, *codigo, *servico, *compensacao;
    };
    // Position matters in these strings: for "01" at bank 237 under CNAB 240 the fourth item is
    // withheld, and for "02" at bank 409 the third clearing item is.
    const Caso casos[] = {
        {1, "", "01", "1111111111", ""},
        {1, "", "05", "0111111111", ""},         // a savings credit is no supplier payment
        {1, "", "30", "", ""},
        {237, "CNAB 240", "01", "11101111111111111", ""},
        {237, "CNAB 240", "04", "00001000011111111", ""},
        {237, "CNAB 240", "43", "00100000111111111", ""},
        {237, "CNAB 240", "31", "110", ""},       // the boleto page's choice
        {237, "CNAB 240", "19", "001", ""},
        {237, "CNAB 240", "16", "", ""},          // tax page: none here
        {237, "PAGFOR", "01", "", ""},
        {341, "", "06", "00100000111", ""},
        {341, "", "60", "00001000011", ""},
        {341, "", "13", "110", ""},
        {409, "", "01", "111100", "111"},
        {409, "", "02", "111100", "110"},
        {409, "", "04", "000011", "110"},
        {409, "", "", "000011", "110"},           // no code yet: payment order and cheque
        {409, "", "07", "", ""},
        {33, "", "01", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.leiaute + " " + c.codigo);
        const GrupoEscolha s = TipoServicoDaModalidade(c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo));
        EXPECT_EQ(oferecidos(s), QString::fromLatin1(c.servico));
        // Texts and values are parallel lists, and an index picked in one is used in the other, so
        // they must have the same length.
        EXPECT_EQ(s.textos.size(), s.valores.size());
        EXPECT_EQ(oferecidos(CompensacaoDaModalidade(c.banco, QString::fromLatin1(c.codigo))), QString::fromLatin1(c.compensacao));
    }
    // The value stored for an item is not its position: the third item here has the value "20",
    // and the ninth one below has "09".
    EXPECT_EQ(TipoServicoDaModalidade(341, QString(), QStringLiteral("01")).valores.at(2), "20");
    EXPECT_EQ(TipoServicoDaModalidade(237, LeiauteCnab240, QStringLiteral("01")).valores.at(8), "09");
}

// Three independent rules, each a function of bank and code: which fields can be edited, what the
// PIX page asks for, and the caption of the Santander page.
TEST(RegrasAba, EditableFieldsPixPageAndSantanderCaptions)
{
    // Fields the code lets the clerk edit: "1" yes, "0" no, "-" left as it was (bank, agency,
    // account, tax reference).
    const auto estado = [](const std::optional<bool> &o) { return !o ? u'-' : *o ? u'1' : u'0'; };
    struct Caso {
        int banco;
        const char *leiaute, *codigo;
        bool favorecido;
        const char *campos;
    };
    // The favoured-party flag matters for "03" at bank 33: the bank field is open without one and
    // closed with one. Codes "16" and "17" there differ only in the tax reference, open for the
    // first and closed for the second.
    const Caso casos[] = {
        {1, "", "01", false, "111-"},  {1, "", "02", false, "100-"},  {1, "", "10", false, "000-"},
        {33, "", "01", false, "0---"}, {33, "", "03", false, "1---"}, {33, "", "03", true, "0---"},
        {33, "", "16", false, "1--1"}, {33, "", "17", false, "1--0"}, {356, "", "01", false, "0-1-"},
        {356, "", "10", false, "1-0-"}, {356, "", "16", false, "1-11"}, {237, "CNAB 240", "02", false, "-00-"},
        {237, "PAGFOR", "02", false, "----"}, {341, "", "41", false, "-11-"}, {409, "", "05", false, "---0"},
        {409, "", "07", false, "---1"}, {745, "", "071", false, "----"},
    };
    for (const Caso &c : casos) {
        const EdicaoCampos e = EdicaoDaModalidade(c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo), c.favorecido);
        // The first character is turned into a QString so that + joins text; adding the bare
        // characters would add their numeric codes. The order has to match the campos strings:
        // bank, agency, account, reference.
        const QString s = QString(estado(e.bancoFornecedor)) + estado(e.agencia) + estado(e.conta) + estado(e.referencia);
        EXPECT_EQ(s, QString::fromLatin1(c.campos)) << c.banco << " " << c.codigo;
    }

    // The PIX page: the key for "45", the QR code for "47"; Itaú's payment type is "Fornecedores".
    struct CasoPix {
        int banco;
        const char *leiaute, *codigo;
        bool aplica, chave, qrcode;
        const char *finalidade;
    };
    // When aplica is false the other members are expected to be off and the purpose empty. This
    // covers PAG-FOR "45" and bank 41 "45" too: the code alone does not bring up the PIX page.
    const CasoPix pix[] = {
        {237, "CNAB 240", "45", true, true, false, "01"}, {237, "CNAB 240", "47", true, false, true, "01"},
        {341, "", "45", true, true, false, "20"},         {637, "", "47", true, false, true, "01"},
        {637, "", "41", false, false, false, ""},         {237, "PAGFOR", "45", false, false, false, ""},
        {41, "", "45", false, false, false, ""},
    };
    for (const CasoPix &c : pix) {
        const EdicaoPix p = EdicaoPixDaModalidade(c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo));
        EXPECT_EQ(p.aplica, c.aplica) << c.banco << " " << c.codigo;
        EXPECT_EQ(p.chave, c.chave) << c.banco << " " << c.codigo;
        EXPECT_EQ(p.qrcode, c.qrcode) << c.banco << " " << c.codigo;
        EXPECT_EQ(p.finalidade, QString::fromLatin1(c.finalidade)) << c.banco << " " << c.codigo;
    }

    // With an empty second text the third one is used, and the tax codes "16" and "26" put the
    // fixed prefix in front. When both texts are filled the second wins, so "outro" never appears
    // in the results below.
    EXPECT_EQ(LegendaPaginaSantander("16", "", "Tributo - DARF Normal"),
              "Tributos e Impostos SEM código de barras - Tributo - DARF Normal");
    EXPECT_EQ(LegendaPaginaSantander("26", "Licenciamento", "outro"), "Tributos e Impostos SEM código de barras - Licenciamento");
    EXPECT_EQ(LegendaPaginaSantander("03", "DOC/TED", "outro"), "DOC/TED");
    EXPECT_EQ(LegendaPaginaSantander("31", "", "Pagamento de Títulos de outros Bancos"),
              "Pagamento de Títulos de outros Bancos");
    // A code that is not known gives an empty caption even though a text was passed in.
    EXPECT_EQ(LegendaPaginaSantander("1", "DOC/TED", ""), "");
}

// Pins the size and order of the list and two sample entries: one with a description and one
// without.
TEST(RegrasAba, GpsCodesWithTheirIdentifierKind)
{
    const auto &lista = CodigosGps();
    // ASSERT, because the order check and the count of descriptions are of no use on a list of the
    // wrong length.
    ASSERT_EQ(lista.size(), 76);
    // Codes are compared as text, and neighbours may be equal without failing the check.
    EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.codigo < b.codigo; }));
    int descritos = 0;
    for (const CodigoGps &g : lista) {
        EXPECT_FALSE(g.tipoDocumento.isEmpty()) << g.codigo.toStdString();
        descritos += g.descricao.isEmpty() ? 0 : 1;
        if (g.codigo == QLatin1String("2100")) {
            EXPECT_EQ(g.descricao, "Empresas em Geral CNPJ");
            EXPECT_EQ(g.tipoDocumento, "3");
        }
        if (g.codigo == QLatin1String("9016")) {
            EXPECT_TRUE(g.descricao.isEmpty());
            EXPECT_EQ(g.tipoDocumento, "8");
        }
    }
    // 8 of the 76 codes have a description. An empty one is therefore normal and a caller must
    // cope with it, while the document type is filled for each code.
    EXPECT_EQ(descritos, 8);
}
