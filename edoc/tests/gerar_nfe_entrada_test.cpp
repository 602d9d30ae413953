// The entry NF-e of an own incoming invoice as the database builds it: a packer buys cattle from a
// rural producer who issues no invoice, and issues the entry NF-e itself. The record is of
// direction 0, the producer (with the registration and address of the farm the cattle come from)
// the counterparty, each item with its own ICMS situation, the key built as the outgoing ones are;
// the text the console writes from it passes the tax authority's NF-e 4.00 schema. The
// incoming-invoice road's hand-over to the NF-e emitter builds it too.
#include "EsquemaTX2.h"
#include "Exceptions.h"
#include "TestDatabase.h"
#include "U_NFe.h"
#include "U_NFeArquivoTexto.h"
#include "NFeDemoTeste.h"
#include "UiDataBaseFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace erp::test;
using erp::test::nfe_demo::Campo;
using erp::test::nfe_demo::EscreveTX2;
using erp::test::nfe_demo::Campos;

namespace {

class GerarNFeEntradaTest : public nfe_demo::DemoEmTransacaoTest {
protected:
    void SetUp() override
    {
        DemoEmTransacaoTest::SetUp();
        // Company 1 (Rio Grande do Sul) buys 22 head of cattle from a producer of Erechim, brought
        // by the producer's own truck: 18 steers with the ICMS deferred (situation 51) and 4 cows
        // taxed at 12 %.
        Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (66001, 66001, 'ERECHIM', 'RS', 4307005) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('99700-000', 'Linha Alta', 66001, 'Interior')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, rg_inscricao, endereco, numero, bairro, cidade,
                              uf, cep, fone)
VALUES (66001, 'Pedro Pereira', '529.982.247-25', 'F', '9012345678', 'Rua Itália', '40', 'Centro', 'ERECHIM', 'RS',
        '99700-000', '(54) 3321-0000') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade, uf, cidade)
VALUES (66001, 'Pedro Pereira', 'F', '52998224725', 66001, 'RS', 'ERECHIM') ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, bairro, cep,
                                       inscricao_produtor)
VALUES (66001, 66001, 'Sítio Pereira', 'Linha Alta', 'KM 4', 'Interior', '99700-000', '096/0012346') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada)
VALUES (66001, 'Compra de gado de produtor', 'S') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (1101, 'E', 'COMPRA PARA INDUSTRIALIZACAO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (66001, '0102.29.90', 'Bovinos vivos') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, id_classificacao_fiscal)
VALUES (66001, 'BOI GORDO PARA ABATE', 66001), (66002, 'VACA GORDA PARA ABATE', 66001) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  valor_total, tipo_frete, placa_veiculo, uf_placa, especie_volumes, peso_liquido,
                                  peso_bruto, observacoes, id_propriedade_rural, origem)
VALUES (66001, 1, 66001, 7701, '1', 'NFE', 'F', DATE '2026-03-10', DATE '2026-03-10', 66001, 109002.00, 109002.00, 'F',
        'IJK-5E67', 'RS', 'BOVINOS', 10340, 10500, 'GTA 765432.' || chr(13) || chr(10) || 'Retirada no sítio', 66001, 'M');
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, unidade_entrada,
                                  quantidade, quantidade_und, valor_unitario_item, valor_total, codigo_operacao,
                                  situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe,
                                  situacao_tributaria_pis, situacao_tributaria_cofins)
VALUES (660011, 66001, 66001, 'CB', 18, 18, 5200, 93600.00, '1.101', '051', 0, NULL, NULL, '008', '008'),
       (660012, 66001, 66002, 'CB', 4, 4, 3850.50, 15402.00, '1101', '000', 15402.00, 12, 1848.24, '008', '008');
)SQL"));
    }

    QString Texto(const QString &sql) { return Local(sql).toString(); }
    QString Id() { return Texto("SELECT coalesce(id_nota_fiscal::text, '') FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 66001"); }
    void Gera() { Local("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(66001, 'ES', 1)"); }
    // The error of building the document, empty when it is built; nothing of a failed build stays.
    QString Erro()
    {
        Local(QStringLiteral("SAVEPOINT gera"));
        QSqlQuery q(conexao);
        const bool ok = q.exec(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(66001, 'ES', 1)"));
        const QString erro = ok ? QString() : q.lastError().databaseText();
        Local(ok ? QStringLiteral("RELEASE SAVEPOINT gera") : QStringLiteral("ROLLBACK TO SAVEPOINT gera"));
        return erro;
    }
};

TEST_F(GerarNFeEntradaTest, AnOwnIncomingInvoiceBecomesItsEntryNFe)
{
    Gera();
    const QString id = Id();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, forma_emissao, tipo_documento, origem, codigo_empresa, sequencial_nota,"
                    " numero_documento, serie, to_char(data_emissao, 'YYYY-MM-DD'), coalesce(to_char(data_saida_entrada, 'YYYY-MM-DD'), '-'),"
                    " natureza_operacao, finalidade, categoria) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("D|1|0|ES|1|66001|7701|1|2026-03-10|-|COMPRA PARA INDUSTRIALIZACAO|1|66001"));
    // Entered on its day, at no time the invoice knows: no dhSaiEnt rather than one at midnight.
    EXPECT_EQ(Texto("SELECT coalesce(data_saida_entradah, '-') FROM erp_nfe.vw_nfe2 WHERE id_nota_fiscal = " + id), QStringLiteral("-"));
    // The producer, at the farm: its producer registration's digits, its address and the city of
    // its postal code.
    EXPECT_EQ(Texto("SELECT concat_ws('|', id_entidade_dest, nome_dest, dest_documento, dest_ie, dest_ind_ie, dest_logradouro,"
                    " dest_numero, dest_bairro, dest_codigo_municipio, dest_municipio, dest_uf, dest_cep, dest_codigo_pais,"
                    " dest_pais, coalesce(codigo_cliente::text, '-')) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("66001|Pedro Pereira|52998224725|0960012346|1|Linha Alta|KM 4|Interior|4307005|ERECHIM|RS|"
                             "99700000|1058|BRASIL|-"));
    // Carried by the sender (FOB: 1), no carrier; 22 head, the weights of the invoice.
    EXPECT_EQ(Texto("SELECT concat_ws('|', modalidade_frete, coalesce(transp_nome, '-'), placa, uf_placa, quantidade_volumes,"
                    " especie_volumes, peso_liquido, peso_bruto, informacoes_complementares)"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("1|-|IJK5E67|RS|22|BOVINOS|10340.000|10500.000|GTA 765432. Retirada no sítio"));
    // 93,600.00 + 15,402.00 = 109,002.00; only the cows are taxed: 15,402.00 x 12 % = 1,848.24.
    EXPECT_EQ(Texto("SELECT concat_ws('|', base_icms, valor_icms, valor_produtos, valor_total) FROM erp_nfe.nota_fiscal"
                    " WHERE id_nota_fiscal = " + id),
              QStringLiteral("15402.00|1848.24|109002.00|109002.00"));
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws('|', numero_item, codigo_produto, descricao, ncm, cfop, unidade_comercial,"
                    " quantidade, valor_unitario::numeric(12,2), valor_total, origem, cst_icms, base_icms, aliquota_icms,"
                    " valor_icms, cst_pis, cst_cofins), ' / ' ORDER BY numero_item)"
                    " FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id),
              QStringLiteral("1|66001|BOI GORDO PARA ABATE|01022990|1101|CB|18.0000|5200.00|93600.00|0|51|0.00|0.0000|0.00|08|08 / "
                             "2|66002|VACA GORDA PARA ABATE|01022990|1101|CB|4.0000|3850.50|15402.00|0|00|15402.00|12.0000|"
                             "1848.24|08|08"));
    // The key: RS (43), March 2026, the issuer's CNPJ, model 55, series 001, number 000007701,
    // normal emission, then its drawn code (not the invoice number) and the check digit.
    const QString cnpj = Texto("SELECT regexp_replace(cnpj, '[^0-9]', '', 'g') FROM erp_fis.empresa WHERE codigo_empresa = 1");
    const QString chave = Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QStringLiteral("432603") + cnpj + QStringLiteral("550010000077011"))) << chave.toStdString();
    EXPECT_EQ(chave.mid(35, 8), Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id));
    EXPECT_NE(chave.mid(35, 8), QStringLiteral("00007701"));
}

TEST_F(GerarNFeEntradaTest, ItsTextPassesTheNFeSchemaAsAnEntry)
{
    if (edoc::teste::PastaEsquemas().isEmpty())
        GTEST_SKIP() << edoc::teste::kSemEsquemas;
    Gera();
    edoc::TNFe nfe;
    nfe.id_nota = Id().toInt();
    if (const std::optional<QString> recusa = EscreveTX2(nfe))
        FAIL() << "the console refuses the document: " << recusa->toStdString();
    const edoc::teste::TResultadoEsquema r = edoc::teste::ValidaTX2(edoc::teste::TLeiaute::NFe400, nfe.NFe);
    EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("TPNF_B11")), QStringLiteral("0"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("CPF_E03")), QStringLiteral("52998224725"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("IE_E17")), QStringLiteral("0960012346"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VICMS_W04")), QStringLiteral("1848.24"));
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VPROD_W07")), QStringLiteral("109002.00"));
    EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("CST_N12")), (QStringList{QStringLiteral("51"), QStringLiteral("00")}));
}

// The means of payment of the entry NF-e are the purchase's: its payable titles' (the first due),
// "Sem pagamento" (90, nothing paid through the document) when it has none, and "Outros" (99)
// always with its description (NT 2020.006 rule YA02A-10: xPag required with tPag 99).
TEST_F(GerarNFeEntradaTest, ThePaymentMeansAreThoseOfThePurchasesTitles)
{
    Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (66001, 'DPT', 'Duplicata de produtor') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  data_vencimento, valor, sequencial_especie_titulo)
VALUES (66001, 1, 66001, '7701-1', 1, DATE '2026-04-09', 54501.00, 66001),
       (66002, 1, 66001, '7701-2', 2, DATE '2026-05-09', 54501.00, 66001);
INSERT INTO erp_mat.titulo_fechamento_nota (sequencial_nota_entrada, sequencial_titulo_pagar) VALUES (66001, 66001), (66001, 66002);
)SQL"));
    struct Caso {
        const char *nome;
        const char *pagamento;  // the payment data of the first title due, or null
        const char *meio;       // tPag and xPag as stored
    };
    const Caso casos[] = {
        // a title without payment data: "Outros", described by its species
        {"sem dados de pagamento", nullptr, "99|Duplicata de produtor"},
        {"boleto", "codigo_barra = '34191790010104351004791020150008291070026000'", "15|"},
        {"pix", "chave_pix = 'pedro@example.com'", "17|"},
        {"transferência para a conta do produtor", "codigo_banco_fornecedor = '041', conta_corrente = '123456'", "18|"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("SAVEPOINT caso"));
        if (c.pagamento)
            Local(QStringLiteral("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco) VALUES (66001, 66001, 341); UPDATE erp_fin.titulo_pagar_modalidade SET %1"
                                 " WHERE id_titulo_pagar_modalidade = 66001").arg(QString::fromUtf8(c.pagamento)));
        // the second title, due later, is paid by boleto: the first decides
        Local("INSERT INTO erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco,"
              " linha_digitavel) VALUES (66002, 66002, 341, '34191.79001 01043.510047 91020.150008 2 91070026000')");
        Gera();
        EXPECT_EQ(Texto("SELECT concat_ws('|', forma_pgto_sefaz, coalesce(desc_meio_pagamento_sefaz, ''))"
                        " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id()),
                  QString::fromUtf8(c.meio));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
    // No title: nothing is paid through the document.
    Local("DELETE FROM erp_mat.titulo_fechamento_nota WHERE sequencial_nota_entrada = 66001");
    Local("DELETE FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar IN (66001, 66002)");
    Gera();
    EXPECT_EQ(Texto("SELECT concat_ws('|', forma_pgto_sefaz, coalesce(desc_meio_pagamento_sefaz, ''))"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id()),
              QStringLiteral("90|"));
}

// What the console writes of them: the means and, with "Outros", its description; nothing paid
// with 90 (vPag 0). The text passes the schema either way.
TEST_F(GerarNFeEntradaTest, TheConsoleWritesThePaymentMeansWithTheirDescription)
{
    struct Caso {
        const char *titulo;  // a title of the purchase, or null
        const char *tpag, *xpag, *vpag;
    };
    const Caso casos[] = {
        {nullptr, "90", "", "0.00"},
        // 109,002.00, the whole invoice, paid by a title without payment data
        {"INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
         " data_vencimento, valor, sequencial_nota_entrada) VALUES (66003, 1, 66001, '7701', DATE '2026-04-09', 109002.00, 66001)",
         "99", "Título a pagar", "109002.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tpag);
        Local(QStringLiteral("SAVEPOINT caso"));
        if (c.titulo)
            Local(QString::fromUtf8(c.titulo));
        Gera();
        edoc::TNFe nfe;
        nfe.id_nota = Id().toInt();
        if (const std::optional<QString> recusa = EscreveTX2(nfe))
            ADD_FAILURE() << "the console refuses the document: " << recusa->toStdString();
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("TPAG_YA02")), QLatin1String(c.tpag));
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("XPAG_YA02A")), QString::fromUtf8(c.xpag));
        EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("VPAG_YA03")), QLatin1String(c.vpag));
        if (!edoc::teste::PastaEsquemas().isEmpty()) {
            const edoc::teste::TResultadoEsquema r = edoc::teste::ValidaTX2(edoc::teste::TLeiaute::NFe400, nfe.NFe);
            EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
        }
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

TEST_F(GerarNFeEntradaTest, AnItemWithoutItsTaxSituationOrOperationStopsTheDocumentNamingIt)
{
    struct Caso {
        const char *sem;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"UPDATE erp_mat.item_entrada SET situacao_tributaria = NULL WHERE sequencial_item_entrada = 660012",
         "O item 2 (material 66002 - VACA GORDA PARA ABATE) da nota fiscal de entrada 7701 não tem a situação tributária do ICMS"},
        {"UPDATE erp_mat.item_entrada SET situacao_tributaria = ' ' WHERE sequencial_item_entrada = 660011",
         "O item 1 (material 66001 - BOI GORDO PARA ABATE) da nota fiscal de entrada 7701 não tem a situação tributária do ICMS"},
        {"UPDATE erp_mat.item_entrada SET codigo_operacao = NULL WHERE sequencial_item_entrada = 660012",
         "O item 2 (material 66002 - VACA GORDA PARA ABATE) da nota fiscal de entrada 7701 não tem a natureza de operação (CFOP)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sem);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QString::fromUtf8(c.sem));
        const QString erro = Erro();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_TRUE(Id().isEmpty()) << "no document, untaxed or otherwise";
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
}

TEST_F(GerarNFeEntradaTest, RebuiltInPlaceWhileInTypingNeverOnceSentNorForACancelledInvoice)
{
    Gera();
    const QString id = Id();
    const QString codigo = Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    // The clerk removes the cows and moves the invoice to April before sending.
    Local("DELETE FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 660012");
    Local("UPDATE erp_mat.nota_entrada SET valor_total = 93600.00, data_emissao = DATE '2026-04-01' WHERE sequencial_nota_entrada = 66001");
    Gera();
    EXPECT_EQ(Id(), id);
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, valor_produtos, valor_total, base_icms, valor_icms, senha_chave_acesso,"
                    " substr(chave_acesso, 3, 4)) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("D|93600.00|93600.00|0.00|0.00|%1|2604").arg(codigo));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id).toInt(), 1);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE tipo_documento = 0 AND sequencial_nota = 66001").toInt(), 1);

    // Sent with its answer pending or lost (P), or authorised: what the service holds stays,
    // under its key, though the invoice moves into May.
    const QString chave = Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    for (const char *situacao : {"P", "A"}) {
        SCOPED_TRACE(situacao);
        Local(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = '%1' WHERE id_nota_fiscal = %2")
                  .arg(QLatin1String(situacao), id));
        Local("UPDATE erp_mat.nota_entrada SET valor_total = 1.00, data_emissao = DATE '2026-05-04' WHERE sequencial_nota_entrada = 66001");
        Local("UPDATE erp_mat.item_entrada SET valor_total = 1.00 WHERE sequencial_item_entrada = 660011");
        Gera();
        EXPECT_EQ(Texto("SELECT concat_ws('|', valor_total, valor_produtos, chave_acesso) FROM erp_nfe.nota_fiscal"
                        " WHERE id_nota_fiscal = " + id),
                  QStringLiteral("93600.00|93600.00|") + chave);
    }

    // A cancelled incoming invoice gets none.
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'C', id_nota_fiscal = NULL WHERE sequencial_nota_entrada = 66001");
    Local("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    Gera();
    EXPECT_TRUE(Id().isEmpty());
}

// "Imprimir" of the incoming list hands the invoice to the NF-e emitter: the hand-over builds its
// entry NF-e, so that the console has it to send.
TEST_F(GerarNFeEntradaTest, TheHandOverToTheEmitterBuildsTheEntryNFe)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Local(QStringLiteral("UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = 2, tipo_emissor = 2, pasta_destino_nfe = '%1',"
                     " imprime_danfe_conferencia = 0 WHERE codigo_empresa = 1").arg(pasta.path()));
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    TNronf nronf{};
    nronf[1] = 66001;
    TF_NFe *f = CreateForm<TF_NFe>(Application);
    f->gerarNFe(nronf, 1, QStringLiteral("ES"), -1, 1);
    f->Free();
    EXPECT_EQ(Texto("SELECT concat_ws('|', f.situacao, f.tipo_documento, f.origem, f.numero_documento, length(f.chave_acesso),"
                    " (SELECT count(*) FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = f.id_nota_fiscal))"
                    " FROM erp_mat.nota_entrada n JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal)"
                    " WHERE n.sequencial_nota_entrada = 66001"),
              QStringLiteral("D|0|ES|7701|44|2"));
}

}  // namespace
