#include "U_Nota_Faturada_Documento.h"

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"

namespace notas {

namespace {

const char *const kSqlDoc =
    "/*PRG#4492*/ SELECT n.sequencial_nota_saida, to_char(n.nota_saida, 'FM00000000') AS nota_saida, n.serie,"
    " n.data_emissao, n.data_saida, to_char(localtimestamp, 'HH24:MI') AS hora_saida,"
    " e.razao_social AS razao_social_empresa, trim(coalesce(e.endereco, '') || ' ' || coalesce(e.bairro, '')) AS endereco_empresa,"
    " 'CEP ' || coalesce(e.cep, '') || ' ' || coalesce(e.cidade, '') || ' - ' || coalesce(e.uf, '') AS endereco_empresa_2,"
    " n.codigo_cliente, cl.razao_social AS nome_cliente, cl.cgc AS cgc_cliente, cl.inscricao_estadual,"
    " trim(coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, '')) AS endereco_cliente, cl.cep AS cep_cliente,"
    " cl.bairro AS bairro_cliente, cl.cidade AS cidade_cliente, cl.uf AS uf_cliente,"
    " tr.razao_social AS nome_transportadora, tr.cgc AS cgc_transportadora,"
    " CASE WHEN n.tipo_frete = 'C' THEN 1 ELSE 2 END AS tipo_frete, ro.placa_veiculo, ro.uf_placa,"
    " n.quantidade_volumes, n.especie_volumes, n.marca, n.peso_bruto, n.peso_liquido, n.valor_total, n.total_produtos"
    " FROM erp_mat.nota_saida n"
    " JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
    " LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa"
    " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente"
    " LEFT JOIN erp_ven.transportadora tr ON tr.sequencial_transportadora = n.sequencial_transportadora"
    " LEFT JOIN erp_ven.romaneio ro ON ro.sequencial_romaneio = n.sequencial_romaneio"
    " WHERE n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"
    " AND c.gera_doc_sem_validade_fiscal = 1 ORDER BY n.nota_saida";

const char *const kSqlItem =
    "/*PRG#4492*/ SELECT p.codigo_produto, p.nome AS descricao, i.quantidade, p.codigo_unidade_medida AS unidade,"
    " CASE WHEN lower(p.codigo_unidade_medida) IN ('m2', 'lt') THEN i.quantidade ELSE i.peso END AS peso,"
    " i.valor_unitario,"
    " round(coalesce(CASE WHEN lower(p.codigo_unidade_medida) IN ('m2', 'lt') THEN i.quantidade ELSE i.peso END, 0)"
    "   * coalesce(i.valor_unitario, 0), 2) AS total_item"
    " FROM erp_ven.item_saida_produto i LEFT JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
    " WHERE i.sequencial_nota_saida = :nota ORDER BY i.id_item_saida_produto";

// The instalments: titles of the invoice, or of its order when related to no other invoice.
const char *const kSqlTit =
    "/*PRG#4492*/ SELECT t.numero_titulo AS ndup, t.data_vencimento AS dvenc, t.valor AS vdup"
    " FROM erp_fin.relacionamento_titulo_receber r JOIN erp_fin.titulo_receber t"
    " ON t.sequencial_titulo_receber = r.sequencial_titulo_receber JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = :nota"
    " WHERE r.sequencial_nota_saida = n.sequencial_nota_saida"
    " OR (r.sequencial_nota_saida IS NULL AND r.sequencial_pedido = n.sequencial_pedido)"
    " ORDER BY t.numero_titulo";

QString Dia(const TField *f) { return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime()); }
QString Valor(const TField *f) { return FormatFloat(QStringLiteral("###,###,##0.00"), f->AsFloat()); }

}  // namespace

int ImprimeDocumentosSemValidade(TRDprint &rd)
{
    TQuery doc;
    doc.SQL.SetText(QString::fromLatin1(kSqlDoc));
    doc.Open();
    if (doc.IsEmpty())
        return 0;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 80;
    rd.TitulodoRelatorio = QStringLiteral("Documento sem Validade Fiscal");
    rd.Abrir();
    int documentos = 0;
    QList<qint64> chaves;
    for (doc.First(); !doc.Eof(); doc.Next()) {
        if (documentos++ > 0)
            rd.Novapagina();
        auto c = [&doc](const char *n) { return doc.FieldByName(QString::fromLatin1(n)); };
        chaves << c("sequencial_nota_saida")->AsLargeInt();
        int l = 1;
        auto cabecalho = [&] {
            rd.ImpF(l, 1, c("razao_social_empresa")->AsString(), TEstilos{TEstilo::negrito});
            rd.Imp(l, 55, QStringLiteral("Nº ") + c("nota_saida")->AsString() + QStringLiteral(" Série ") + c("serie")->AsString());
            rd.Imp(++l, 1, c("endereco_empresa")->AsString());
            rd.Imp(++l, 1, c("endereco_empresa_2")->AsString());
            rd.ImpF(++l, 1, QStringLiteral("DOCUMENTO SEM VALIDADE FISCAL"), TEstilos{TEstilo::negrito});
            l += 2;
        };
        cabecalho();
        rd.ImpF(l++, 1, QStringLiteral("Destinatário"), TEstilos{TEstilo::negrito});
        rd.Imp(l, 1, c("codigo_cliente")->AsString() + QStringLiteral(" - ") + c("nome_cliente")->AsString());
        rd.Imp(l++, 55, QStringLiteral("CNPJ/CPF ") + c("cgc_cliente")->AsString());
        rd.Imp(l, 1, c("endereco_cliente")->AsString() + QStringLiteral(" ") + c("bairro_cliente")->AsString());
        rd.Imp(l++, 55, QStringLiteral("IE ") + c("inscricao_estadual")->AsString());
        rd.Imp(l, 1, QStringLiteral("CEP ") + c("cep_cliente")->AsString() + QStringLiteral(" ") + c("cidade_cliente")->AsString()
                         + QStringLiteral(" - ") + c("uf_cliente")->AsString());
        rd.Imp(l++, 55, QStringLiteral("Emissão ") + Dia(c("data_emissao")));
        rd.Imp(l++, 55, QStringLiteral("Saída ") + Dia(c("data_saida")) + QStringLiteral(" ") + c("hora_saida")->AsString());
        ++l;
        rd.ImpF(l++, 1, QStringLiteral("Transportador / Volumes Transportados"), TEstilos{TEstilo::negrito});
        rd.Imp(l, 1, c("nome_transportadora")->AsString());
        rd.Imp(l++, 55, QStringLiteral("CNPJ ") + c("cgc_transportadora")->AsString());
        rd.Imp(l, 1, QStringLiteral("Frete por conta: ")
                         + (c("tipo_frete")->AsInteger() == 1 ? QStringLiteral("1 - Emitente") : QStringLiteral("2 - Destinatário")));
        rd.Imp(l++, 40, QStringLiteral("Placa ") + c("placa_veiculo")->AsString() + QStringLiteral(" ") + c("uf_placa")->AsString());
        rd.Imp(l++, 1, QStringLiteral("Volumes %1 %2 %3  Peso Bruto %4  Peso Líquido %5")
                           .arg(c("quantidade_volumes")->AsString(), c("especie_volumes")->AsString(), c("marca")->AsString(),
                                Valor(c("peso_bruto")), Valor(c("peso_liquido"))));
        ++l;
        rd.ImpF(l++, 1, QStringLiteral("Dados do Produto"), TEstilos{TEstilo::negrito});
        auto colunasItens = [&] {
            rd.Imp(l, 1, QStringLiteral("Código"));
            rd.Imp(l, 10, QStringLiteral("Descrição"));
            rd.ImpD(l, 48, QStringLiteral("Qtde"));
            rd.Imp(l, 50, QStringLiteral("Un"));
            rd.ImpD(l, 61, QStringLiteral("Peso"));
            rd.ImpD(l, 70, QStringLiteral("Unitário"));
            rd.ImpD(l++, 80, QStringLiteral("Total"));
        };
        colunasItens();
        TQuery item;
        item.SQL.SetText(QString::fromLatin1(kSqlItem));
        item.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(chaves.last());
        item.Open();
        for (item.First(); !item.Eof(); item.Next()) {
            if (l > 56) {  // the products go on on the next page under the same header
                rd.Novapagina();
                l = 1;
                cabecalho();
                colunasItens();
            }
            auto i = [&item](const char *n) { return item.FieldByName(QString::fromLatin1(n)); };
            rd.Imp(l, 1, i("codigo_produto")->AsString().left(8));
            rd.Imp(l, 10, i("descricao")->AsString().left(30));
            rd.ImpD(l, 48, FormatFloat(QStringLiteral("0.###"), i("quantidade")->AsFloat()));
            rd.Imp(l, 50, i("unidade")->AsString().left(3));
            rd.ImpD(l, 61, FormatFloat(QStringLiteral("0.000"), i("peso")->AsFloat()));
            rd.ImpD(l, 70, Valor(i("valor_unitario")));
            rd.ImpD(l++, 80, Valor(i("total_item")));
        }
        rd.Imp(l, 40, QStringLiteral("Valor Total de Produtos"));
        rd.ImpD(l++, 80, Valor(c("total_produtos")));
        rd.Imp(l, 40, QStringLiteral("Valor Total"));
        rd.ImpD(l++, 80, Valor(c("valor_total")));
        ++l;
        rd.ImpF(l++, 1, QStringLiteral("Fatura"), TEstilos{TEstilo::negrito});
        TQuery tit;
        tit.SQL.SetText(QString::fromLatin1(kSqlTit));
        tit.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(chaves.last());
        tit.Open();
        int coluna = 1;
        for (tit.First(); !tit.Eof() && l <= 66; tit.Next()) {
            rd.Imp(l, coluna, QStringLiteral("%1 %2 %3").arg(tit.FieldByName(QStringLiteral("ndup"))->AsString(),
                                                              Dia(tit.FieldByName(QStringLiteral("dvenc"))),
                                                              Valor(tit.FieldByName(QStringLiteral("vdup")))));
            coluna = coluna == 1 ? 41 : 1;
            if (coluna == 1)
                ++l;
        }
    }
    const TResultadoImpressao r = rd.Fechar();
    if (r == TResultadoImpressao::Impresso || r == TResultadoImpressao::Visualizado ||
        r == TResultadoImpressao::VisualizadoEImpresso) {
        TQuery u;
        u.SQL.SetText(QStringLiteral("UPDATE erp_mat.nota_saida n SET situacao = 'I' FROM erp_ven.categoria_pedido c"
                                     " WHERE c.sequencial_categoria_pedido = n.sequencial_categoria_pedido"
                                     " AND c.gera_doc_sem_validade_fiscal = 1"
                                     " AND n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"));
        u.ExecSQL();
    }
    return documentos;
}

}  // namespace notas
