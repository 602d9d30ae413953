// The electronic document of an outgoing invoice as the database builds it: header, recipient,
// carrier and totals from the invoice, its items with their fiscal data, the instalments from the
// receivable titles and the referenced documents; rebuilt in place while in typing, never once
// sent; no document for a cancelled invoice. An item without its ICMS tax situation stops the
// document by name; the key follows the rebuilt fields and its code is drawn at random; a box
// sold by weight is its weight; no optional field is written empty.
#include "DataBaseFixture.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class GerarNFeTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local(QStringLiteral("BEGIN"));
        Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, uf) VALUES (61, 'Frigo Teste Ltda', '11222333000181', 'RS');
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (61, 1);
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('SC', 'Santa Catarina', 'T61') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES (610, 610, 'CHAPECO', 'SC', 4204202);
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, inscricao_estadual, endereco, numero,
                             bairro, cidade, cep, fone, codigo_cidade, tipo_pessoa)
VALUES (610, 'Mercado Teste Ltda', 'SC', 6100, '87654321000199', '254.123.457', 'Rua das Flores', '10', 'Centro',
        'Chapeco', '89800-000', '(49) 3322-1100', 610, 'J'),
       (611, 'Ana Souza', 'SC', 6110, '12345678909', 'ISENTO', 'Rua B', NULL, 'Efapi', 'Chapeco', '89809-000', NULL, 610, 'F');
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, endereco, numero, cidade,
                                    uf, inscricao_estadual, rntrc)
VALUES (61, 'Transportes Teste Ltda', 6101, '11444777000161', 'Av. Brasil', '500', 'Porto Alegre', 'RS', '0960012346',
        '12345678');
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, uf_placa, numero_lacre,
                              sequencial_transportadora, codigo_modalidade_frete)
VALUES (610, 61, 'ABC1D23', 'RS', 'L-61', 61, 0);
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES (610, '0201.30.00', 'Carne');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,
                             id_classificacao_fiscal)
VALUES (610, '10102', 'Picanha', 'PICANHA BOVINA RESFRIADA', 'KG', 610), (611, '20101', 'Linguica', NULL, 'CX', NULL);
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (6101, 'S', 'VENDA DE PRODUCAO DO ESTABELECIMENTO') ON CONFLICT DO NOTHING;
-- A billed invoice: two items (one taxed at 12 %, one not taxed, CST 41), two titles.
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao, origem,
                                sequencial_romaneio, codigo_cliente, data_emissao, data_saida, valor_total, peso_liquido,
                                peso_bruto, quantidade_volumes, especie_volumes, marca, observacoes)
VALUES (610, 61, 1234, '1', 'NF', 'G', 'F', 610, 610, '2026-03-02 08:00', '2026-03-02 09:30', 1180.00, 30, 31.5, 3,
        'CAIXA', 'FRIGO', 'Pedido 77.');
INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,
                                        valor_unitario, valor_total, tipo_unidade_medida, codigo_natureza_operacao,
                                        codigo_situacao_tributaria, aliquota_icms, base_icms, valor_icms)
VALUES (6101, 610, 610, 10, 70, 700.00, 'P', 6101, '000', 12, 700.00, 84.00),
       (6102, 610, 611, 20, 24, 480.00, 'U', 6101, '041', NULL, NULL, NULL);
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
                                    data_emissao, data_vencimento, valor, sequencial_nota_saida)
VALUES (6102, 61, 610, '1234-2', '2026-03-02', '2026-05-01', 590.00, 610),
       (6101, 61, 610, '1234-1', '2026-03-02', '2026-04-01', 590.00, 610);
-- A stand-alone invoice to a natural person: one line with discount and freight, one other
-- issuer's NF-e referenced by its key.
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, origem, codigo_cliente,
                                data_emissao, data_saida, valor_total, observacoes, observacoes_adicionais)
VALUES (611, 61, 1235, '1', 'NF', 'M', 611, '2026-03-03 10:00', '2026-03-03 10:00', 95.00, 'Venda balcao.', 'Sem troca.');
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, sequencial_produto, descricao,
                                       codigo_unidade_medida, quantidade, valor_unitario, valor_total, desconto_valor,
                                       valor_frete, codigo_ncm, codigo_natureza_operacao, codigo_situacao_tributaria,
                                       base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (6111, 611, 610, 'Picanha porcionada', 'KG', 2, 50, 100.00, 10.00, 5.00, '0201.30.00', 5101, '020', 95.00, 17,
        16.15);
INSERT INTO erp_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, chave_acesso)
VALUES (6111, 611, '42260399888777000166550010000004561000004560');
-- A cancelled invoice.
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao, origem, codigo_cliente,
                                data_emissao)
VALUES (612, 61, 1236, '1', 'C', 'F', 610, '2026-03-02');
)SQL"));
    }

    QString Texto(const QString &sql) { return Local(sql).toString(); }
    void Gera(int nota, const char *origem)
    {
        Local(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(%1, '%2', 1)").arg(nota).arg(QLatin1String(origem)));
    }
    // The error of building the document of `nota`, empty when it is built; the transaction goes on.
    QString Erro(int nota, const char *origem)
    {
        Local(QStringLiteral("SAVEPOINT gera"));
        QSqlQuery q(conexao);
        const bool ok = q.exec(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(%1, '%2', 1)").arg(nota).arg(QLatin1String(origem)));
        const QString erro = ok ? QString() : q.lastError().databaseText();
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT gera"));
        return erro;
    }
    QString Id(int nota)
    {
        return Texto(QStringLiteral("SELECT coalesce(id_nota_fiscal::text, '') FROM erp_mat.nota_saida "
                                    "WHERE sequencial_nota_saida = %1").arg(nota));
    }
};

TEST_F(GerarNFeTest, BilledInvoiceBecomesItsDocumentInTyping)
{
    Gera(610, "F");
    const QString id = Id(610);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, forma_emissao, tipo_documento, origem, codigo_empresa, sequencial_nota,"
                    " numero_documento, serie, especie, to_char(data_emissao, 'YYYY-MM-DD HH24:MI'),"
                    " to_char(data_saida_entrada, 'YYYY-MM-DD HH24:MI'), natureza_operacao, finalidade, forma_pgto_sefaz)"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("D|1|1|F|61|610|1234|1|NF|2026-03-02 08:00|2026-03-02 09:30|"
                             "VENDA DE PRODUCAO DO ESTABELECIMENTO|1|15"));
    EXPECT_EQ(Texto("SELECT concat_ws('|', codigo_cliente, id_entidade_dest, nome_dest, dest_documento, dest_ie, dest_ind_ie,"
                    " dest_logradouro, dest_numero, dest_bairro, dest_codigo_municipio, dest_municipio, dest_uf, dest_cep,"
                    " dest_codigo_pais, dest_pais, dest_fone) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("610|6100|Mercado Teste Ltda|87654321000199|254123457|1|Rua das Flores|10|Centro|4204202|"
                             "CHAPECO|SC|89800000|1058|BRASIL|4933221100"));
    EXPECT_EQ(Texto("SELECT concat_ws('|', modalidade_frete, id_entidade_transp, transp_documento, transp_nome, transp_ie,"
                    " transp_endereco, transp_municipio, transp_uf, placa, uf_placa, rntc, quantidade_volumes,"
                    " especie_volumes, marca_volumes, peso_liquido, peso_bruto, numero_lacre)"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("0|6101|11444777000161|Transportes Teste Ltda|0960012346|Av. Brasil, 500|Porto Alegre|RS|"
                             "ABC1D23|RS|12345678|3|CAIXA|FRIGO|30.000|31.500|L-61"));
    EXPECT_EQ(Texto("SELECT concat_ws('|', base_icms, valor_icms, coalesce(valor_icms_st, 0), valor_produtos,"
                    " coalesce(valor_frete, 0), coalesce(valor_desconto, 0), valor_total, informacoes_complementares)"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("700.00|84.00|0|1180.00|0|0|1180.00|Pedido 77."));
    // The key: RS (43), March 2026, the issuer's CNPJ, model 55, series 001, number 1234, normal
    // emission; then eight digits of its own code and the check digit.
    const QString chave = Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QStringLiteral("43260311222333000181550010000012341"))) << chave.toStdString();
    EXPECT_EQ(chave.mid(35, 8), Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id));
    EXPECT_NE(chave.mid(35, 8), QStringLiteral("00001234")) << "the key's code is not the invoice number";

    // (concat_ws leaves out what is null: the second item has no NCM and no ICMS values.)
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws('|', numero_item, codigo_produto, descricao, ncm, cfop, unidade_medida,"
                    " quantidade, valor_unitario::numeric(12,2), valor_total, origem, cst_icms, base_icms, aliquota_icms,"
                    " valor_icms, cst_ipi, cst_pis, cst_cofins), ' / ' ORDER BY numero_item)"
                    " FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id),
              QStringLiteral("1|10102|PICANHA BOVINA RESFRIADA|02013000|6101|KG|10.0000|70.00|700.00|0|00|700.00|12.0000|"
                             "84.00|53|07|07 / "
                             "2|20101|Linguica|6101|CX|20.0000|24.00|480.00|0|41|53|07|07"));
    EXPECT_EQ(Texto("SELECT string_agg(numero_parcela || ' ' || to_char(data_vencimento, 'YYYY-MM-DD') || ' ' || valor, ', '"
                    " ORDER BY numero_parcela) FROM erp_nfe.duplicata WHERE id_nota_fiscal = " + id),
              QStringLiteral("1 2026-04-01 590.00, 2 2026-05-01 590.00"));
}

// Billing dates its invoices by the day alone: the document is issued at the time it is built,
// the server's wall clock on that day (not at midnight), and a rebuild on the same day keeps the
// time it was first issued at. The goods leave at the time the clerk gave the load list, or at
// none: without it the document states no exit (dhSaiEnt left out, not the issue's midnight).
TEST_F(GerarNFeTest, ABilledDocumentIsIssuedAtItsTimeAndLeavesAtTheGivenOne)
{
    Local("UPDATE erp_mat.nota_saida SET data_emissao = '2026-03-02', data_saida = '2026-03-02' WHERE sequencial_nota_saida = 610");
    struct Caso {
        const char *nome, *horario, *saida, *dhSaiEnt;
    } casos[] = {
        {"no exit time given", nullptr, "", ""},
        {"the load list's exit time", "14:30", "2026-03-02 14:30", "2026-03-02T14:30:00-03:00"},
        {"an exit time that is no time", "99:99", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp_ven.romaneio SET horario_saida = %1 WHERE sequencial_romaneio = 610")
                  .arg(c.horario ? QStringLiteral("'%1'").arg(QLatin1String(c.horario)) : QStringLiteral("NULL")));
        Gera(610, "F");
        const QString id = Id(610);
        ASSERT_FALSE(id.isEmpty());
        // Issued on the invoice's day, at the server's time of day of the build (a minute's leeway).
        EXPECT_EQ(Texto("SELECT concat_ws('|', to_char(data_emissao, 'YYYY-MM-DD'),"
                        " (abs(extract(epoch FROM data_emissao::time - localtimestamp(0)::time)) < 60)::text,"
                        " coalesce(to_char(data_saida_entrada, 'YYYY-MM-DD HH24:MI'), ''))"
                        " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
                  QStringLiteral("2026-03-02|true|") + QLatin1String(c.saida));
        EXPECT_EQ(Texto("SELECT coalesce(data_saida_entradah, '') FROM erp_nfe.vw_nfe2 WHERE id_nota_fiscal = " + id),
                  QLatin1String(c.dhSaiEnt));
        Local("UPDATE erp_nfe.nota_fiscal SET data_emissao = NULL WHERE id_nota_fiscal = " + id);
    }
    // Rebuilt the same day, it keeps the time it was first issued at.
    const QString id = Id(610);
    Local("UPDATE erp_nfe.nota_fiscal SET data_emissao = '2026-03-02 07:15:00' WHERE id_nota_fiscal = " + id);
    Gera(610, "F");
    EXPECT_EQ(Texto("SELECT to_char(data_emissao, 'YYYY-MM-DD HH24:MI:SS') FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("2026-03-02 07:15:00"));
}

// The time of issue is the server's wall clock written with the server's own offset, whatever
// zone the session runs in, as the instant of the build (a minute's leeway). The authority's
// schema takes whole-hour offsets from -11:00 to +12:00 only (TDateTimeUTC): a server in a zone
// beyond them (Kiritimati's +14:00, Etc/GMT+12's -12:00, Kolkata's +05:30) writes the same instant
// on Brasília's -03:00.
TEST_F(GerarNFeTest, TheTimeOfIssueCarriesTheServersOffsetInAnyZone)
{
    struct Caso {
        const char *zona, *offset;
    } casos[] = {{"America/Sao_Paulo", "-03:00"}, {"America/Manaus", "-04:00"}, {"Asia/Tokyo", "+09:00"},
                 {"Pacific/Kiritimati", "-03:00"}, {"Etc/GMT+12", "-03:00"}, {"Asia/Kolkata", "-03:00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.zona);
        Local(QStringLiteral("SET LOCAL TIME ZONE '%1'").arg(QLatin1String(c.zona)));
        Local("UPDATE erp_mat.nota_saida SET data_emissao = current_date, data_saida = NULL WHERE sequencial_nota_saida = 610");
        const QString antigo = Id(610);
        if (!antigo.isEmpty())
            Local("UPDATE erp_nfe.nota_fiscal SET data_emissao = NULL WHERE id_nota_fiscal = " + antigo);
        Gera(610, "F");
        const QString id = Id(610);
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(Texto("SELECT concat_ws('|', (data_emissaoh ~ '^20[0-9]{2}-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9][-+][01][0-9]:00$')::text,"
                        " right(data_emissaoh, 6), (abs(extract(epoch FROM data_emissaoh::timestamptz - now())) < 60)::text,"
                        " coalesce(data_saida_entradah, '-')) FROM erp_nfe.vw_nfe2 WHERE id_nota_fiscal = " + id),
                  QStringLiteral("true|%1|true|-").arg(QLatin1String(c.offset)));
        // The NFC-e's time of issue, written by the same rule (it once carried -03:00 whatever the
        // server's zone).
        EXPECT_EQ(Texto("SELECT concat_ws('|', right(d, 6), (abs(extract(epoch FROM d::timestamptz - now())) < 60)::text)"
                        " FROM erp_pdv.format_date_nfce(localtimestamp(0)) d"),
                  QStringLiteral("%1|true").arg(QLatin1String(c.offset)));
    }
}

TEST_F(GerarNFeTest, StandAloneInvoiceCarriesItsLinesAndTheDocumentsItRefersTo)
{
    Gera(611, "A");
    const QString id = Id(611);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('|', origem, dest_documento, coalesce(dest_ie, '-'), dest_ind_ie, dest_numero,"
                    " modalidade_frete, valor_produtos, valor_desconto, valor_frete, base_icms, valor_icms, valor_total,"
                    " informacoes_complementares, forma_pgto_sefaz) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
              QStringLiteral("A|12345678909|-|2|S/N|9|100.00|10.00|5.00|95.00|16.15|95.00|Venda balcao. Sem troca.|90"));
    EXPECT_EQ(Texto("SELECT concat_ws('|', numero_item, codigo_produto, descricao, ncm, cfop, unidade_medida, quantidade,"
                    " valor_total, valor_desconto, valor_frete, cst_icms, base_icms, aliquota_icms, valor_icms)"
                    " FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id),
              QStringLiteral("1|10102|Picanha porcionada|02013000|5101|KG|2.0000|100.00|10.00|5.00|20|95.00|17.0000|16.15"));
    EXPECT_EQ(Texto("SELECT concat_ws('|', chave_acesso, modelo) FROM erp_nfe.nota_fiscal_devolucao WHERE id_nota_fiscal = " + id),
              QStringLiteral("42260399888777000166550010000004561000004560|55"));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.duplicata WHERE id_nota_fiscal = " + id).toInt(), 0);
}

TEST_F(GerarNFeTest, DocumentInTypingIsRebuiltInPlaceAndASentOneNeverAgain)
{
    Gera(610, "F");
    const QString id = Id(610);
    const QString chave = Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    // The clerk corrects the invoice while its document is still in typing.
    Local("DELETE FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = 6102");
    Local("UPDATE erp_mat.nota_saida SET valor_total = 700.00 WHERE sequencial_nota_saida = 610");
    Gera(610, "F");
    EXPECT_EQ(Id(610), id);
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, chave_acesso, valor_produtos, valor_total) FROM erp_nfe.nota_fiscal"
                    " WHERE id_nota_fiscal = " + id),
              QStringLiteral("D|%1|700.00|700.00").arg(chave));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id).toInt(), 1);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE sequencial_nota = 610").toInt(), 1);

    // Sent, with the answer pending or lost (P), authorised, cancelled or denied: the document is
    // what the service holds, under its key. Nothing of it moves when the invoice changes, even
    // when its date moves into another month (which would give it another key).
    const QString antes = QStringLiteral("%1|700.00|700.00|1|2").arg(chave);
    for (const char *situacao : {"P", "A", "C", "G"}) {
        SCOPED_TRACE(situacao);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = '%1' WHERE id_nota_fiscal = %2")
                  .arg(QLatin1String(situacao), id));
        Local("UPDATE erp_mat.nota_saida SET valor_total = 1.00, data_emissao = '2026-04-01 07:00' WHERE sequencial_nota_saida = 610");
        Local("UPDATE erp_ven.item_saida_produto SET valor_total = 1.00 WHERE id_item_saida_produto = 6101");
        Local("DELETE FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = 610");
        Gera(610, "F");
        EXPECT_EQ(Texto("SELECT concat_ws('|', chave_acesso, valor_produtos, valor_total,"
                        " (SELECT count(*) FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal),"
                        " (SELECT count(*) FROM erp_nfe.duplicata d WHERE d.id_nota_fiscal = n.id_nota_fiscal))"
                        " FROM erp_nfe.nota_fiscal n WHERE id_nota_fiscal = " + id),
                  antes);
        EXPECT_EQ(Texto("SELECT to_char(data_emissao, 'YYYY-MM') FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id),
                  QStringLiteral("2026-03"));
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }

    // Registered in EPEC contingency and pending: the contingency dialog has it rebuilt before
    // transmitting it again, under the key the authority registered.
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'P', forma_emissao = 4 WHERE id_nota_fiscal = " + id);
    Local("SELECT erp_nfe.pkg_nota_fiscal__chave_dos_campos(" + id + ", '55')");
    const QString epec = Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    EXPECT_EQ(epec.mid(34, 1), QStringLiteral("4"));  // tpEmis
    Local("DELETE FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id);
    Gera(610, "F");
    EXPECT_EQ(Texto("SELECT concat_ws('|', situacao, forma_emissao, chave_acesso, valor_produtos,"
                    " (SELECT count(*) FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = n.id_nota_fiscal))"
                    " FROM erp_nfe.nota_fiscal n WHERE id_nota_fiscal = " + id),
              QStringLiteral("P|4|%1|700.00|1").arg(epec));
}

TEST_F(GerarNFeTest, NoDocumentForACancelledOrUnknownInvoice)
{
    Gera(612, "F");
    EXPECT_TRUE(Id(612).isEmpty());
    EXPECT_EQ(Local("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE sequencial_nota = 612").toInt(), 0);
    QSqlQuery q(conexao);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(999999, 'F', 1)")));
    EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("Nota fiscal de origem 999999 não encontrada")))
        << q.lastError().text().toStdString();
}

TEST_F(GerarNFeTest, AnItemWithoutItsTaxSituationStopsTheDocumentNamingIt)
{
    struct Caso {
        const char *sem;     // makes one item lose its tax situation
        int nota;
        const char *origem;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = NULL WHERE id_item_saida_produto = 6102", 610, "F",
         "O item 2 (produto 20101 - Linguica) da nota fiscal 1234 não tem a situação tributária do ICMS"},
        {"UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = '  ' WHERE id_item_saida_produto = 6102", 610, "F",
         "O item 2 (produto 20101 - Linguica) da nota fiscal 1234 não tem a situação tributária do ICMS"},
        {"UPDATE erp_mat.item_nota_servico SET codigo_situacao_tributaria = NULL WHERE sequencial_item_nota_servico = 6111", 611,
         "A", "O item 1 (Picanha porcionada) da nota fiscal 1235 não tem a situação tributária do ICMS"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sem);
        Local(QStringLiteral("SAVEPOINT caso"));
        Local(QString::fromUtf8(c.sem));
        const QString erro = Erro(c.nota, c.origem);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_TRUE(Id(c.nota).isEmpty()) << "no document, untaxed or otherwise";
        Local(QStringLiteral("ROLLBACK TO SAVEPOINT caso"));
    }
    // A service line (taxed by ISS) is outside ICMS: CST 41 when it has no situation of its own.
    Local("UPDATE erp_mat.item_nota_servico SET tipo = 'S', codigo_situacao_tributaria = NULL WHERE sequencial_item_nota_servico = 6111");
    EXPECT_EQ(Erro(611, "A"), QString());
    Gera(611, "A");
    EXPECT_EQ(Texto("SELECT cst_icms FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + Id(611)), QStringLiteral("41"));
}

// The billing's taxation gives each item the tax situation, operation nature and rate of its
// product's ICMS group for the invoice's category (or its order's) and the client's region; the
// document then carries them.
TEST_F(GerarNFeTest, TheBillingTaxationGivesEachItemItsGroupsTaxSituation)
{
    Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (61, 'Venda');
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido)
VALUES (610, 610, 61, 610, 61);
UPDATE erp_mat.nota_saida SET sequencial_pedido = 610 WHERE sequencial_nota_saida = 610;
INSERT INTO erp_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) VALUES (61, 'CARNES');
UPDATE erp_ven.produto SET sequencial_grupo_icms = 61 WHERE sequencial_produto IN (610, 611);
INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,
                                     codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms)
VALUES (61, 'T61', 61, '000', 6101, 12);
UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = NULL, codigo_natureza_operacao = NULL, aliquota_icms = NULL,
                                      base_icms = NULL, valor_icms = NULL;
SELECT erp_ven.pkg_nota_saida__tributacao(610);
)SQL"));
    Gera(610, "F");
    // RS to SC: 12 %. 700.00 -> 84.00; 480.00 -> 57.60.
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws('|', numero_item, cfop, cst_icms, aliquota_icms, base_icms, valor_icms), ' / '"
                    " ORDER BY numero_item) FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + Id(610)),
              QStringLiteral("1|6101|00|12.0000|700.00|84.00 / 2|6101|00|12.0000|480.00|57.60"));

    // A client of a region the group has no row for: the item keeps no situation, and the
    // document names it.
    Local("UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = NULL, aliquota_icms = NULL");
    Local("INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('AM', 'Amazonas', 'T61N') "
          "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 'T61N'");
    Local("UPDATE erp_fin.cliente SET uf = 'AM' WHERE codigo_cliente = 610");
    Local("SELECT erp_ven.pkg_nota_saida__tributacao(610)");
    EXPECT_TRUE(Erro(610, "F").contains(QStringLiteral("O item 1 (produto 10102 - PICANHA BOVINA RESFRIADA) da nota fiscal 1234")));
}

// Where a product's group has two rows for the same category and region, the taxation and the
// document take the same one, the first by its key (the row of key 2 was written first).
TEST_F(GerarNFeTest, TheTaxationAndTheDocumentTakeTheSameGroupRow)
{
    Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (62, 'Venda');
UPDATE erp_mat.nota_saida SET sequencial_categoria_pedido = 62 WHERE sequencial_nota_saida = 610;
INSERT INTO erp_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms) VALUES (62, 'CARNES');
UPDATE erp_ven.produto SET sequencial_grupo_icms = 62 WHERE sequencial_produto IN (610, 611);
UPDATE erp_mat.estado SET codigo_regiao_uf = 'T62' WHERE uf = (SELECT uf FROM erp_fin.cliente WHERE codigo_cliente = 610);
INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf,
                                     sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms)
VALUES (2, 62, 'T62', 62, '000', 6102, 7), (1, 62, 'T62', 62, '000', 6101, 12);
UPDATE erp_ven.item_saida_produto SET codigo_natureza_operacao = NULL, aliquota_icms = NULL, base_icms = NULL, valor_icms = NULL
 WHERE sequencial_nota_saida = 610;
)SQL"));
    // Items the taxation has not reached: the document takes the group's operation and rate.
    Gera(610, "F");
    // (The second item's own situation is not a taxed one: it carries no rate.)
    const QString item = QStringLiteral("SELECT string_agg(concat_ws('|', numero_item, cfop, aliquota_icms), ' / ' ORDER BY numero_item)"
                                        " FROM erp_nfe.item_nota WHERE id_nota_fiscal = ");
    EXPECT_EQ(Texto(item + Id(610)), QStringLiteral("1|6101|12.0000 / 2|6101"));
    // The taxation writes the same row's into the items.
    Local("SELECT erp_ven.pkg_nota_saida__tributacao(610)");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws('|', codigo_natureza_operacao, aliquota_icms), ' / ' ORDER BY id_item_saida_produto)"
                    " FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = 610"),
              QStringLiteral("6101|12 / 6101|12"));
}

TEST_F(GerarNFeTest, ABoxSoldByWeightIsItsWeightInKilograms)
{
    // 12 boxes weighing 214.350 kg at 24.90 a kilogram: 5,337.32.
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_unidade_medida, codigo_unidade_peso) "
          "VALUES (612, '10101', 'Costela bovina em caixa 18 kg', 'CX', 'KG')");
    Local("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " valor_unitario, valor_total, tipo_unidade_medida, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota_icms)"
          " VALUES (6103, 610, 612, 214.35, 24.90, 5337.32, 'U', 6101, '000', 12)");
    Gera(610, "F");
    EXPECT_EQ(Texto("SELECT concat_ws('|', unidade_comercial, unidade_tributavel, quantidade, valor_unitario, valor_total)"
                    " FROM erp_nfe.item_nota WHERE numero_item = 3 AND id_nota_fiscal = " + Id(610)),
              QStringLiteral("KG|KG|214.3500|24.9000000000|5337.32"));
}

TEST_F(GerarNFeTest, NoOptionalFieldIsWrittenEmpty)
{
    // The carrier has a name and nothing else; the client no district, an empty phone and suframa.
    Local("UPDATE erp_ven.transportadora SET endereco = '', numero = NULL, cidade = ' ', uf = '', inscricao_estadual = '',"
          " rntrc = '' WHERE sequencial_transportadora = 61");
    Local("UPDATE erp_fin.cliente SET bairro = '  ', fone = '', suframa = '' WHERE codigo_cliente = 610");
    Local("UPDATE erp_ven.romaneio SET numero_lacre = '' WHERE sequencial_romaneio = 610");
    Local("UPDATE erp_mat.nota_saida SET especie_volumes = '', marca = ' ' WHERE sequencial_nota_saida = 610");
    Gera(610, "F");
    EXPECT_EQ(Texto("SELECT concat_ws('|', coalesce(transp_endereco, '<nulo>'), coalesce(transp_municipio, '<nulo>'),"
                    " coalesce(transp_uf, '<nulo>'), coalesce(transp_ie, '<nulo>'), coalesce(rntc, '<nulo>'),"
                    " coalesce(dest_bairro, '<nulo>'), coalesce(dest_fone, '<nulo>'), coalesce(dest_suframa, '<nulo>'),"
                    " coalesce(numero_lacre, '<nulo>'), coalesce(especie_volumes, '<nulo>'), coalesce(marca_volumes, '<nulo>'))"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id(610)),
              QStringLiteral("<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>|<nulo>"));
    // Only the number: "500", not ", 500".
    Local("UPDATE erp_ven.transportadora SET numero = '500' WHERE sequencial_transportadora = 61");
    Gera(610, "F");
    EXPECT_EQ(Texto("SELECT transp_endereco FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id(610)), QStringLiteral("500"));
}

// The key's fields are the document's: rebuilt after the invoice's date moved to another month,
// the key is of that month (the authority refuses a key whose month is not the emission's), with
// the same drawn code; a document authorised keeps what the authority holds.
TEST_F(GerarNFeTest, TheKeyFollowsTheRebuiltFieldsAndItsCodeIsDrawnOnce)
{
    Gera(610, "F");
    const QString id = Id(610);
    const QString codigo = Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    EXPECT_TRUE(Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id).startsWith(
        QStringLiteral("432603")));
    Local("UPDATE erp_mat.nota_saida SET data_emissao = '2026-04-01 07:00' WHERE sequencial_nota_saida = 610");
    Gera(610, "F");
    const QString chave = Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id);
    // RS (43), April 2026, CNPJ, model 55, series 001, number 000001234, emission 1, the same code.
    EXPECT_EQ(chave.left(43), QStringLiteral("43260411222333000181550010000012341") + codigo);
    EXPECT_EQ(Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id), codigo);

    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = " + id);
    Local("UPDATE erp_mat.nota_saida SET data_emissao = '2026-05-02 07:00' WHERE sequencial_nota_saida = 610");
    Gera(610, "F");
    EXPECT_EQ(Texto("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id), chave);
}

// The code is not computable from public data: eight digits, neither the invoice number nor its
// internal sequence number, different from one document to the next.
TEST_F(GerarNFeTest, TheKeysCodeIsNotTheInvoicesNumbers)
{
    Gera(610, "F");
    Gera(611, "A");
    const QString a = Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id(610));
    const QString b = Texto("SELECT senha_chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + Id(611));
    for (const QString &c : {a, b}) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(c).hasMatch()) << c.toStdString();
        for (const char *numero : {"00000610", "00000611", "00001234", "00001235"})
            EXPECT_NE(c, QLatin1String(numero));
    }
    EXPECT_NE(a, b);
}

}  // namespace
