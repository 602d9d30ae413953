#include "U_TransporteRomaneio.h"

#include "Exceptions.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

namespace romaneio {

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
bool Vazio(TField *f) { return Trim(f->AsString()).isEmpty(); }
}  // namespace

QString ValidaValePedagio(const QString &fornecedorCnpj, const QString &numeroComprovante, const QString &responsavelCnpj,
                          const QVariant &valor)
{
    if (Trim(fornecedorCnpj).isEmpty() || Trim(numeroComprovante).isEmpty() || Trim(responsavelCnpj).isEmpty()
        || valor.isNull() || !valor.isValid() || Trim(valor.toString()).isEmpty())
        return U("Todos os campos são de preenchimento obrigatório");
    return {};
}

void PreencheDadosTransporte(TQuery *romaneio, TQuery *parametros)
{
    if (!Vazio(parametros->FieldByName("TIPO_CARGA")) && Vazio(romaneio->FieldByName("TIPO_CARGA")))
        romaneio->FieldByName("TIPO_CARGA")->SetAsString(parametros->FieldByName("TIPO_CARGA")->AsString());
    if (!Vazio(parametros->FieldByName("SEQ_PRODUTO_PREDOMINANTE")) && Vazio(romaneio->FieldByName("CODIGO_PRODUTO"))) {
        const QVariant produto = parametros->FieldByName("SEQ_PRODUTO_PREDOMINANTE")->AsVariant();
        romaneio->FieldByName("CODIGO_PRODUTO")->SetAsString(
            RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                         produto).toString());
        romaneio->FieldByName("SQ_PRODUTO_PREDOMINANTE")->SetAsVariant(produto);
        romaneio->FieldByName("DESC_PRODUTO")->SetAsString(
            RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_PRODUTO"), produto)
                .toString());
    }
    if (parametros->FieldByName("PREENCHER_CEP_AUTOMATICAMENTE")->AsInteger() != 1)
        return;
    if (Vazio(romaneio->FieldByName("CEP_INICIAL")) && !Vazio(romaneio->FieldByName("PRODUTO_PREDOMINANTE_CEP")))
        romaneio->FieldByName("CEP_INICIAL")->SetAsString(romaneio->FieldByName("PRODUTO_PREDOMINANTE_CEP")->AsString());
    if (Vazio(romaneio->FieldByName("CEP_FINAL"))) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT c.cep FROM erp_ven.pedido p JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
            " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO ORDER BY p.ordem_carregamento ASC, p.sequencial_pedido LIMIT 1"));
        q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt());
        q.Open();
        if (!q.IsEmpty())
            romaneio->FieldByName("CEP_FINAL")->SetAsString(q.FieldByName("CEP")->AsString());
    }
}

QString ValidaItemRemessaLote(const ItemRemessaLote &item)
{
    if (item.qtdeExportada > item.saldoRemessa)
        return U("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
    if (Trim(item.numeroRE).isEmpty())
        return U("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
    return {};
}

QString GravaRemessaFormacaoLote(qint64 sequencialPedido, qint64 numeroNFe, const QString &numeroRE,
                                 const QList<ItemRemessaLote> &itens)
{
    if (sequencialPedido <= 0)
        return U("É obrigatório informar o Pedido.");
    if (numeroNFe <= 0)
        return U("É obrigatório informar a NFe Lote.");
    if (Trim(numeroRE).isEmpty())
        return U("É obrigatório informar o Número RE.");
    if (itens.isEmpty())
        return U("Não existem itens para serem incluídos.");
    for (const ItemRemessaLote &i : itens) {
        const QString m = ValidaItemRemessaLote(i);
        if (!m.isEmpty())
            return m;
    }
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    try {
        TTransactionScope t(db);
        TQuery apaga, insere;
        apaga.SQL.SetText(QStringLiteral(
            "DELETE FROM erp_ven.item_pedido_exportacao WHERE sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO"
            "   AND sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA AND codigo_material = :CODIGO_MATERIAL"));
        insere.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, codigo_material,"
            " quantidade_exportada, numero_re, sequencial_nota_saida) VALUES (nextval('erp_ven.sq_item_pedido_expedir'),"
            " :SEQUENCIAL_ITEM_PEDIDO, :CODIGO_MATERIAL, :QUANTIDADE_EXPORTADA, :NUMERO_RE, :SEQUENCIAL_NOTA_SAIDA)"));
        for (const ItemRemessaLote &i : itens) {
            for (TQuery *q : {&apaga, &insere}) {
                q->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(i.sequencialItemPedido);
                q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(i.sequencialNotaSaida);
                q->ParamByName("CODIGO_MATERIAL")->SetAsLargeInt(i.codigoMaterial);
            }
            apaga.ExecSQL();
            insere.ParamByName("QUANTIDADE_EXPORTADA")->SetAsCurrency(i.qtdeExportada);
            insere.ParamByName("NUMERO_RE")->SetAsString(i.numeroRE);
            insere.ExecSQL();
        }
        t.Commit();
    } catch (const Exception &e) {
        return U("Falha ao inserir a Remessa Formação Lote. Erro: ") + e.Message();
    }
    return {};
}

}  // namespace romaneio
