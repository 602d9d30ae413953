#include "Webhooks_API_Reclassificacao.h"

#include "DbTypes.h"
#include "Exceptions.h"
#include "TDataSet.h"
#include "TField.h"
#include "TQuery.h"
#include "Webhooks_API_Conn.h"

#include <QDateTime>

using namespace integracao;

const QString TReclassificacao::NomeApi = QStringLiteral("BrumalisWebhooks");
const QString TReclassificacao::NomeRecurso = QStringLiteral("Reclassificacao");

namespace {

// Head: one row per document of the type; the message takes the first.
const QString kCabecalho = QStringLiteral(
    "SELECT p.codigo_empresa AS \"codigo_empresa\", p.data_emissao AS \"data\",\n"
    "       'ROM' || p.sequencial_romaneio AS \"documento\"\n"
    "  FROM erp_ven.pedido p\n"
    " WHERE :TIPO = 'FAT' AND p.sequencial_romaneio = :ID_RECLASSIFICACAO\n"
    "   AND EXISTS (SELECT 1 FROM erp_ven.item_pedido i\n"
    "                 JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido\n"
    "                 JOIN erp_ven.conta_corrente_produto cc ON cc.seq_conta_corrente = i.seq_conta_corrente_entrada\n"
    "                 JOIN erp_ven.produto pe ON pe.sequencial_produto = cc.codigo_produto\n"
    "                 JOIN erp_mat.material m ON m.codigo_material = pe.codigo_material\n"
    "                 JOIN erp_fis.tipo_item_efd t ON t.codigo_tipo_item_efd = m.codigo_tipo_item_efd\n"
    "                WHERE i.sequencial_pedido = p.sequencial_pedido)\n"
    " ORDER BY 2, 3");

// Items: batches shipped of a product other than the one of the stock entry they came from.
const QString kItens = QStringLiteral(
    "SELECT l.codigo_produto AS \"codigo_produto_origem\", l.codigo_almoxarifado AS \"codigo_almoxarifado_origem\",\n"
    "       ' '::varchar AS \"id_endereco_origem\", cc.codigo_produto AS \"codigo_produto_destino\",\n"
    "       l.codigo_almoxarifado AS \"codigo_almoxarifado_destino\", ' '::varchar AS \"id_endereco_destino\",\n"
    "       count(*) AS \"quantidade\", sum(l.peso) AS \"peso\"\n"
    "  FROM erp_ven.pedido p\n"
    "  JOIN erp_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido\n"
    "  JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido\n"
    "  JOIN erp_ven.conta_corrente_produto cc ON cc.seq_conta_corrente = i.seq_conta_corrente_entrada\n"
    " WHERE :TIPO = 'FAT' AND p.sequencial_romaneio = :ID_RECLASSIFICACAO\n"
    "   AND l.codigo_produto IS DISTINCT FROM cc.codigo_produto\n"
    " GROUP BY l.codigo_produto, cc.codigo_produto, l.codigo_almoxarifado\n"
    " ORDER BY 1, 4");

}  // namespace

JsonObjeto TReclassificacao::LinhaJson(TDataSet &dados)
{
    JsonObjeto o;
    for (int i = 0; i < dados.FieldCount(); ++i) {
        TField *f = dados.Fields[i];
        const QString nome = f->FieldName().toLower();
        const TFieldType tipo = f->DataType();
        if (IsIntegerType(tipo)) {
            o.inteiro(nome, f->IsNull() ? 0 : f->AsLargeInt());
        } else if (tipo == ftFloat) {
            o.numero(nome, f->IsNull() ? 0.0 : f->AsFloat());
        } else if (IsFloatType(tipo)) {
            if (f->IsNull())
                o.nulo(nome);
            else
                o.numero(nome, f->AsFloat());
        } else if (IsDateTimeType(tipo)) {
            if (f->IsNull())
                o.nulo(nome);
            else
                o.texto(nome, f->AsVariant().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        } else {
            o.texto(nome, f->AsString());
        }
    }
    return o;
}

QString TReclassificacao::Post_Reclassificacao(const QString &AId_Reclassificacao, const QString &AOperacao,
                                               const QString &ATipoReclassificacao, const QString &AJsonRetorno)
{
    TConexao conexao;
    if (!conexao.RecursoHabilitado(NomeApi, NomeRecurso))
        return QStringLiteral("OK");
    try {
        bool numero = false;
        qint64 id = AId_Reclassificacao.trimmed().toLongLong(&numero);
        if (!numero)
            id = 0;
        const QVariantMap parametros = {{QStringLiteral("ID_RECLASSIFICACAO"), id},
                                        {QStringLiteral("TIPO"), ATipoReclassificacao}};
        auto cabecalho = Abre(kDataBase, kCabecalho, parametros);
        if (cabecalho->IsEmpty())
            return QStringLiteral("OK");
        auto itens = Abre(kDataBase, kItens, parametros);
        if (itens->IsEmpty())
            throw Exception(QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ")
                            + AId_Reclassificacao);
        const QString operacao = TConexao::RetornaOperacao(AOperacao);
        const QString servico = conexao.RetornaNomeServico(NomeApi, NomeRecurso);
        JsonObjeto dados = LinhaJson(*cabecalho);
        QList<JsonObjeto> lista;
        for (; !itens->Eof(); itens->Next())
            lista.append(LinhaJson(*itens));
        dados.lista(QStringLiteral("itens"), lista);
        JsonObjeto mensagem = TConexao::RetornaHeadJson(QStringLiteral("Reclassificacao"), operacao, AId_Reclassificacao);
        mensagem.objeto(QStringLiteral("dados"), dados);
        int status = 0;
        return conexao.RequestJson(NomeApi, QStringLiteral("I"), servico, AId_Reclassificacao, mensagem, status,
                                   AOperacao, AJsonRetorno);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    }
}
