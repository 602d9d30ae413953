// Transport-document data: the toll-voucher check, the defaults filled only where the load list
// is empty, and the batch-formation links (row checks, all or nothing, a second confirmation
// replacing the earlier link of the same item while other items' links stay).
#include "TField.h"
#include "TQuery.h"
#include "U_TransporteRomaneio.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;
using namespace romaneio;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
Currency Q(double v) { return Currency::fromDouble(v); }
}  // namespace

TEST_F(UiDataBaseTest, TollVouchersNeedBothCnpjsTheNumberAndTheValue)
{
    const QString m = U("Todos os campos são de preenchimento obrigatório");
    EXPECT_TRUE(ValidaValePedagio("11222333000181", "123", "11222333000181", 10.5).isEmpty());
    EXPECT_EQ(ValidaValePedagio("11222333000181", "123", "11222333000181", QVariant()), m);
    EXPECT_EQ(ValidaValePedagio("", "123", "11222333000181", 1), m);
    EXPECT_EQ(ValidaValePedagio("11222333000181", " ", "11222333000181", 1), m);
    EXPECT_EQ(ValidaValePedagio("11222333000181", "123", "", 1), m);
}

TEST_F(UiDataBaseTest, TransportDefaultsFillOnlyWhatIsEmpty)
{
    sql("DELETE FROM erp_ven.pedido WHERE sequencial_pedido IN (9801, 9802); DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (9811, 9812);"
        " DELETE FROM erp_ven.produto WHERE sequencial_produto = 981;"
        " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (981, 'P981', 'Carcaca');"
        " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cep) VALUES (9811, 'Primeiro', '01001-000'), (9812, 'Segundo', '02002-000');"
        " INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_cliente, sequencial_romaneio, ordem_carregamento) VALUES"
        "   (9801, 9812, 980, 2), (9802, 9811, 980, 1)");
    TQuery par;
    par.SQL.SetText(QStringLiteral("SELECT '01' AS tipo_carga, 981 AS seq_produto_predominante, 1 AS preencher_cep_automaticamente"));
    par.Open();
    struct Caso {
        const char *nome;
        const char *linha;     // tipo_carga, codigo_produto, cep_inicial, cep_final of the row
        const char *esperado;  // the same after filling
    };
    const Caso casos[] = {
        {"empty row", "NULL, NULL, NULL, NULL", "01|P981|981|Carcaca|13000-000|01001-000"},
        {"filled row", "'05', 'X1', '11111-111', '22222-222'", "05|X1||-|11111-111|22222-222"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TQuery r;
        r.SQL.SetText(QStringLiteral("SELECT 980 AS sequencial_romaneio, t.tipo_carga::varchar(2), t.codigo_produto::varchar(20),"
                                     " NULL::integer AS sq_produto_predominante, '-'::varchar(100) AS desc_produto,"
                                     " t.cep_inicial::varchar(9), t.cep_final::varchar(9), '13000-000'::varchar(9) AS produto_predominante_cep"
                                     " FROM (SELECT %1) t(tipo_carga, codigo_produto, cep_inicial, cep_final)")
                          .arg(QString::fromLatin1(c.linha)));
        r.SetCachedUpdates(true);
        r.Open();
        r.Edit();
        PreencheDadosTransporte(&r, &par);
        QStringList v;
        for (const char *f : {"TIPO_CARGA", "CODIGO_PRODUTO", "SQ_PRODUTO_PREDOMINANTE", "DESC_PRODUTO", "CEP_INICIAL", "CEP_FINAL"})
            v << r.FieldByName(QString::fromLatin1(f))->AsString();
        EXPECT_EQ(v.join('|'), QString::fromLatin1(c.esperado));
    }
}

TEST_F(UiDataBaseTest, BatchFormationLinksAreCheckedAndStoredAllOrNothing)
{
    sql("DELETE FROM erp_ven.item_pedido_exportacao");
    const auto item = [](qint64 i, double saldo, double qtde, const char *re) {
        return ItemRemessaLote{i, 55, 700, Q(saldo), Q(qtde), QString::fromLatin1(re)};
    };
    EXPECT_EQ(GravaRemessaFormacaoLote(0, 1, "RE1", {item(1, 10, 5, "RE1")}), U("É obrigatório informar o Pedido."));
    EXPECT_EQ(GravaRemessaFormacaoLote(1, 0, "RE1", {item(1, 10, 5, "RE1")}), U("É obrigatório informar a NFe Lote."));
    EXPECT_EQ(GravaRemessaFormacaoLote(1, 1, " ", {item(1, 10, 5, "RE1")}), U("É obrigatório informar o Número RE."));
    EXPECT_EQ(GravaRemessaFormacaoLote(1, 1, "RE1", {}), U("Não existem itens para serem incluídos."));
    EXPECT_EQ(GravaRemessaFormacaoLote(1, 1, "RE1", {item(1, 10, 5, "RE1"), item(2, 3, 4, "RE1")}),
              U("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.item_pedido_exportacao").toInt(), 0);

    EXPECT_TRUE(GravaRemessaFormacaoLote(1, 1, "RE1", {item(1, 10, 5, "RE1"), item(2, 3, 3, "RE1")}).isEmpty());
    EXPECT_TRUE(GravaRemessaFormacaoLote(1, 1, "RE2", {item(1, 10, 7, "RE2")}).isEmpty());
    EXPECT_EQ(sql("SELECT string_agg(sequencial_item_pedido || ':' || trim_scale(quantidade_exportada) || ':' || numero_re, ','"
                  " ORDER BY sequencial_item_pedido) FROM erp_ven.item_pedido_exportacao").toString(),
              "1:7:RE2,2:3:RE1");
}
