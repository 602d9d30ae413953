// Ravex: the invoiced trip of a load list (trip, one delivery per order, the authorised NF-e and
// their items) and its cancellation. Each object Ravex accepts answers with its id, stored on the
// object's own row: it marks the object as sent, so a repeated send carries only what is missing.
#include "U_IntegracaoMonitoramentoViagens.h"

#include "Exceptions.h"
#include "IntegracaoComum.h"
#include "TField.h"
#include "TQuery.h"

#include <QJsonDocument>
#include <QUrl>

using namespace integracao;

namespace {

// The trip header; no row for a cancelled load list, a transshipment or one with a returned invoice.
const QString kViagemFaturada = QStringLiteral(
    "SELECT r.sequencial_romaneio AS identificador, 0 AS temperaturaminima, 0 AS temperaturamaxima, 'DIS' AS tipo,\n"
    "       n.peso_bruto AS pesobrutototal, n.peso_liquido AS pesoliquidototal, n.valor, n.volumes AS quantidadecaixas,\n"
    "       r.km_final AS kmestimado, 0 AS divisaoempresarial, 0 AS origemid, 0 AS destinoid, 0 AS tabelafreteid,\n"
    "       0 AS motoristaid, 0 AS viagemplanejadaid, 0 AS projetoid, par.id_embarcador_ravex,\n"
    "       par.id_empresa_ravex AS unidadeid, pr.id_integracao_ravex AS cooperativaid,\n"
    "       pr.id_integracao_ravex AS transportadoraid, e.id_integracao_ravex AS veiculoid,\n"
    "       coalesce(r.id_viagem_monitoramento, '0') AS id_monitoramento\n"
    "  FROM erp_ven.romaneio r\n"
    "  JOIN erp_fis.empresa emp ON emp.codigo_empresa = r.codigo_empresa\n"
    "  LEFT JOIN erp_fro.equipamento e ON e.codigo_equipamento = r.codigo_veiculo\n"
    "  LEFT JOIN erp_fro.proprietario pr ON pr.codigo_proprietario = e.codigo_proprietario\n"
    "  LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = r.codigo_empresa\n"
    "  LEFT JOIN LATERAL (SELECT sum(x.peso_bruto)::double precision AS peso_bruto,\n"
    "                            sum(x.peso_liquido)::double precision AS peso_liquido,\n"
    "                            sum(x.valor_total)::double precision AS valor,\n"
    "                            sum(x.quantidade_volumes)::double precision AS volumes\n"
    "                       FROM erp_mat.nota_saida x WHERE x.sequencial_romaneio = r.sequencial_romaneio) n ON true\n"
    " WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND (r.codigo_empresa = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    "   AND coalesce(r.situacao, ' ') <> 'C' AND coalesce(r.transbordo_carga, 0) = 0\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_saida ns\n"
    "                     JOIN erp_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido\n"
    "                     JOIN erp_mat.nota_devolucao d ON d.sequencial_nota_saida = ns.sequencial_nota_saida\n"
    "                    WHERE p.sequencial_romaneio = r.sequencial_romaneio)");

// One delivery per order, the order loaded last delivered first.
const QString kEntregas = QStringLiteral(
    "SELECT row_number() OVER (ORDER BY p.ordem_carregamento DESC NULLS LAST, p.sequencial_pedido) AS sequencia,\n"
    "       1 AS quantidadeestimadanotasfiscais,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NULL THEN c.latitude ELSE le.latitude END AS latitude,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NULL THEN c.longitude ELSE le.longitude END AS longitude,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NULL THEN c.bairro ELSE le.bairro END AS bairro,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NULL THEN c.cidade || '/' || c.uf\n"
    "            ELSE le.cidade || '/' || le.uf END AS cidade,\n"
    "       (SELECT sum(x.peso_bruto) FROM erp_mat.nota_saida x WHERE x.sequencial_pedido = p.sequencial_pedido)::double precision AS peso_bruto,\n"
    "       (SELECT sum(x.peso_liquido) FROM erp_mat.nota_saida x WHERE x.sequencial_pedido = p.sequencial_pedido)::double precision AS peso_liquido,\n"
    "       0 AS cubagem, tc.descricao AS tipocliente, c.id_integracao_ravex AS pontoreferenciaid,\n"
    "       p.sequencial_pedido, p.id_entrega_monitoramento\n"
    "  FROM erp_ven.pedido p\n"
    "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio AND coalesce(r.situacao, ' ') <> 'C'\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    "  LEFT JOIN erp_fin.tipo_cliente tc ON tc.sequencial_tipo_cliente = c.sequencial_tipo_cliente\n"
    "  LEFT JOIN erp_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
    " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND (r.codigo_empresa = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    " ORDER BY sequencia");

// The authorised NF-e of the load list's orders, each with its authorised CT-e when there is one.
// The CT-e's issue date goes in UTC, as its "Z" says.
const QString kNotasFiscais = QStringLiteral(
    "SELECT 1 AS sequencia, 'E' AS tipoocorrencia, nf.numero_documento AS numero, nf.serie,\n"
    "       sum(ns.peso_bruto)::double precision AS pesobruto, sum(ns.peso_liquido)::double precision AS pesoliquido,\n"
    "       sum(ns.valor_total)::double precision AS valor, sum(ns.quantidade_volumes)::double precision AS quantidadecaixas,\n"
    "       cte.numero_documento AS numerocte,\n"
    "       to_char((cte.data_emissao AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'UTC',\n"
    "               'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS dataemissaocte,\n"
    "       coalesce(cte.valor_total_carga, 0)::double precision AS valorcte, par.id_embarcador_ravex AS remetendeid,\n"
    "       sum(ns.quantidade_volumes)::double precision AS quantidadeestimadaitens, r.id_viagem_monitoramento,\n"
    "       ns.sequencial_nota_saida, p.id_entrega_monitoramento AS numeropedido,\n"
    "       nf.id_integracao_monitoramento AS id_monitoramento_nota, nf.id_nota_fiscal\n"
    "  FROM erp_nfe.nota_fiscal nf\n"
    "  JOIN erp_mat.nota_saida ns ON ns.id_nota_fiscal = nf.id_nota_fiscal\n"
    "  JOIN erp_ven.pedido p ON p.sequencial_pedido = ns.sequencial_pedido AND p.sequencial_romaneio = ns.sequencial_romaneio\n"
    "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = ns.sequencial_romaneio AND coalesce(r.situacao, ' ') <> 'C'\n"
    "  LEFT JOIN erp_ven.parametros par ON par.codigo_empresa = r.codigo_empresa\n"
    "  LEFT JOIN (erp_fis.cte_viagem_pedido cvp\n"
    "             JOIN erp_fis.cte_viagem cv ON cv.id_cte_viagem = cvp.id_cte_viagem\n"
    "             JOIN erp_fis.cte cte ON cte.id_cte_viagem = cv.id_cte_viagem AND cte.situacao = 'A')\n"
    "    ON cvp.sequencial_nota_saida = ns.sequencial_nota_saida\n"
    " WHERE nf.situacao = 'A' AND ns.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
    "   AND (r.codigo_empresa = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    " GROUP BY nf.numero_documento, nf.serie, cte.numero_documento, cte.data_emissao, cte.valor_total_carga,\n"
    "          par.id_embarcador_ravex, r.id_viagem_monitoramento, ns.sequencial_nota_saida, p.id_entrega_monitoramento,\n"
    "          nf.id_integracao_monitoramento, nf.id_nota_fiscal\n"
    " ORDER BY nf.id_nota_fiscal");

const QString kItensNotasFiscais = QStringLiteral(
    "SELECT row_number() OVER (ORDER BY ns.sequencial_nota_saida, i.id_item_nota) AS sequencia,\n"
    "       row_number() OVER (ORDER BY ns.sequencial_nota_saida, i.id_item_nota) AS prioridade,\n"
    "       i.codigo_produto AS referenciaitem, i.descricao AS descricaoitem, i.unidade_medida AS unidade,\n"
    "       i.valor_unitario::double precision AS valorunitario, i.quantidade_volumes::double precision AS quantidade,\n"
    "       (CASE WHEN i.unidade_medida = 'KG' THEN i.quantidade ELSE i.quantidade * pr.peso_bruto END)::double precision AS pesobruto,\n"
    "       (CASE WHEN i.unidade_medida = 'KG' THEN i.quantidade ELSE i.quantidade * pr.peso_bruto END)::double precision AS pesoliquido,\n"
    "       i.id_item_nota, i.id_integracao_monitoramento, i.id_nota_fiscal, pr.id_integracao_ravex AS produtoid\n"
    "  FROM erp_nfe.item_nota i\n"
    "  JOIN erp_mat.nota_saida ns ON ns.id_nota_fiscal = i.id_nota_fiscal\n"
    "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = ns.sequencial_romaneio AND coalesce(r.situacao, ' ') <> 'C'\n"
    "  LEFT JOIN erp_ven.produto pr ON pr.codigo_produto = i.codigo_produto\n"
    " WHERE i.id_nota_fiscal = :ID_NOTA_FISCAL AND r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
    "   AND (r.codigo_empresa = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    " ORDER BY sequencia");

QString Txt(TQuery *q, const char *campo) { return q->FieldByName(QString::fromLatin1(campo))->AsString(); }
QString Ponto(TQuery *q, const char *campo) { return Txt(q, campo).replace(QLatin1Char(','), QLatin1Char('.')); }
bool Nulo(TQuery *q, const char *campo) { return q->FieldByName(QString::fromLatin1(campo))->IsNull(); }

}  // namespace

// ---- the frame of a Ravex call -------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::ConfereRecursoRavex(qint64 AIdAPI, const QString &ARecurso, const QString &AContexto,
                                                            bool aborta)
{
    const bool existe = LeRecurso(AIdAPI, ARecurso);
    const bool semLogin = !existe || m_cfg->usuario.isEmpty() || m_cfg->senha.isEmpty();
    if (!semLogin && m_cfg->nomeRecurso == ARecurso.toUpper())
        return true;
    vStatusCode = 999;
    vRecurso = AContexto;
    vJsonEnvio.clear();
    vIdentificador = semLogin ? QStringLiteral("Autenticação Pendente") : QStringLiteral("Recurso Pendente");
    exibirLog(semLogin ? QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração")
                       : QStringLiteral("Atenção, recurso %1 não parametrizado na API %2, verifique no console de Integração.")
                             .arg(ARecurso)
                             .arg(AIdAPI),
              clRed);
    if (aborta)
        Abort();
    vErro = true;
    return false;
}

TF_IntegracaoMonitoramentoViagens::Resposta
TF_IntegracaoMonitoramentoViagens::ChamaRavex(const QByteArray &metodo, const QString &endereco, const QByteArray &corpo,
                                              Resposta &lida, QString &id)
{
    const Resposta r = Chama(metodo, endereco, corpo, lida);
    id.clear();
    // An answer that is JSON but not an object is an error; one that is not JSON is only refused.
    const QJsonDocument doc = QJsonDocument::fromJson(r.texto.toUtf8());
    if (!doc.isNull() && !doc.isObject())
        throw Exception(r.texto);
    if (r.status == 200 && getCamposJsonString(r.texto, QStringLiteral("success")) == QLatin1String("true"))
        id = getCamposJsonString(r.texto, QStringLiteral("data"));
    return r;
}

void TF_IntegracaoMonitoramentoViagens::FalhaRavex(const Resposta &lida, const QString &recurso, const QString &envio,
                                                   const QString &identificador, const QString &linha, bool erro)
{
    vStatusCode = StatusFalha(lida.status);
    vRecurso = recurso;
    vJsonEnvio = envio;
    vIdentificador = identificador;
    exibirLog(linha, clRed);
    if (erro)
        vErro = true;
    // The failed call is logged like every other one: it stays pending in the integration console.
    RegistraLogIntegracao(m_recursoLido, 0, identificador, lida.texto, envio, Romaneio(), vStatusCode, vIdApi);
}

void TF_IntegracaoMonitoramentoViagens::ReabreRavex()
{
    const QVariantMap chave{{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                            {QStringLiteral("SEQUENCIAL_ROMANEIO"), qint64(vSequencialRomaneio)}};
    m_viagemFaturada = Abre(kDataBase, kViagemFaturada, chave);
    m_entregas = Abre(kDataBase, kEntregas, chave);
    m_notasFiscais = Abre(kDataBase, kNotasFiscais, chave);
}

// ---- the send ------------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::EnviaRavex(qint64 AIdAPI)
{
    m_itemRecusado = false;
    ReabreRavex();
    if (m_viagemFaturada->IsEmpty()) {
        // Nothing to build a trip from: say so rather than post an empty one.
        vStatusCode = 999;
        vRecurso = QStringLiteral("enviarViagemFaturada");
        vIdentificador = QStringLiteral("Envio de Viagem Faturada Pendente");
        exibirLog(QStringLiteral("Atenção, o romaneio %1 não tem viagem para enviar: está cancelado, é de transbordo ou "
                                 "tem nota fiscal devolvida.").arg(Romaneio()),
                  clRed);
        vErro = true;
        return;
    }
    if (!localizarViagemFaturadaIdentificador(AIdAPI, QStringLiteral("localizarViagemFaturadaIdentificador")))
        return;
    if (Txt(m_viagemFaturada.get(), "ID_MONITORAMENTO") == QLatin1String("0")) {
        if (!enviarViagemFaturada(AIdAPI, QStringLiteral("enviarViagemFaturada")))
            return;
    } else {
        exibirLog(QStringLiteral("Viagem já está integrado com Ravex"), clHighlight);
    }
    if (vErro)
        return;
    ReabreRavex();
    for (m_entregas->First(); !m_entregas->Eof(); m_entregas->Next()) {
        vSequencialPedido = m_entregas->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const QString pedido = Txt(m_entregas.get(), "SEQUENCIAL_PEDIDO");
        exibirLog(QStringLiteral("Localizando Entrega: ") + pedido, clBlack);
        if (!localizarEntrega(AIdAPI, QStringLiteral("localizarEntrega")))
            return;
        exibirLog(QStringLiteral("Enviando Entrega"), clBlack);
        if (!m_entregaEncontrada && Nulo(m_entregas.get(), "ID_ENTREGA_MONITORAMENTO")) {
            exibirLog(QStringLiteral("Entrega do pedido: ") + pedido, clBlack);
            if (!enviarEntrega(AIdAPI, QStringLiteral("enviarEntregas")))
                return;
            // A refused delivery ends the walk: the others are not sent either.
            if (vErro)
                return;
        } else {
            exibirLog(pedido == QLatin1String("0") ? QStringLiteral("Entrega já está integrado com Ravex")
                                                   : QStringLiteral("Entrega do pedido: %1 já está integrado com Ravex").arg(pedido),
                      clHighlight);
        }
    }
    if (vErro)
        return;
    ReabreRavex();
    exibirLog(QStringLiteral("Enviando Notas Fiscais"), clBlack);
    for (m_notasFiscais->First(); !m_notasFiscais->Eof(); m_notasFiscais->Next()) {
        vSequencialNota = m_notasFiscais->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        const QString documento = QStringLiteral("Nota Fiscal Documento: %1 Série: %2")
                                      .arg(Txt(m_notasFiscais.get(), "NUMERO"), Txt(m_notasFiscais.get(), "SERIE"));
        if (Nulo(m_notasFiscais.get(), "ID_MONITORAMENTO_NOTA")) {
            exibirLog(documento, clBlack);
            if (!enviarNotasFiscais(AIdAPI, QStringLiteral("enviarNotasFiscais")))
                return;
        } else {
            exibirLog(documento + QStringLiteral(" já está integrado com Ravex"), clHighlight);
            // An NF-e already sent may still have items to send.
            exibirLog(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), clBlack);
            if (!EnviaItensRavex(AIdAPI))
                return;
        }
    }
    exibirLog(QStringLiteral("Notas Fiscal Concluída"), clGreen);
    // The whole trip is at Ravex: the unattended send reports it as done.
    if (!vErro && !m_itemRecusado)
        vViagemFaturada = true;
}

bool TF_IntegracaoMonitoramentoViagens::localizarViagemFaturadaIdentificador(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Localizando Viagem Faturada"), clBlack);
    if (!ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("localizarViagemFaturadaIdentificador"), false))
        return false;
    const QString identificador = Txt(m_viagemFaturada.get(), "IDENTIFICADOR");
    Resposta lida;
    QString id;
    try {
        const Resposta r = ChamaRavex("GET", EnderecoComValor(identificador), "{}", lida, id);
        if (!id.isEmpty()) {
            exibirLog(QStringLiteral("Viagem Faturada encontrada"), clGreen);
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Localiza Viagem Faturada"), r.texto, QStringLiteral("{}"),
                                  identificador, r.status, AIdAPI);
            // The trip Ravex already holds (an earlier send whose answer was lost) is kept: it
            // is not posted again, and the deliveries and invoices go to it.
            GravaRomaneio(QStringLiteral("id_viagem_monitoramento"), id);
            m_viagemFaturada = Abre(kDataBase, kViagemFaturada,
                                    {{QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa},
                                     {QStringLiteral("SEQUENCIAL_ROMANEIO"), qint64(vSequencialRomaneio)}});
        } else {
            exibirLog(QStringLiteral("Viagem Faturada não encontrada"), clHighlight);
        }
        return true;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("localizarViagemFaturadaIdentificador"), QStringLiteral("{}"),
                   QStringLiteral("Localiza Viagem Faturada Pendente"),
                   QStringLiteral("Atenção! Falha no Localiza Viagem Faturada - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), true);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::enviarViagemFaturada(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Enviando Viagem Faturada"), clBlack);
    if (!ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarViagemFaturada"), false))
        return false;
    TQuery *q = m_viagemFaturada.get();
    // The estimates come from the database server's clock, in UTC as their "Z" says.
    auto agora = Abre(kDataBase, QStringLiteral(
        "SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS inicio,\n"
        "       to_char((now() + interval '1 day') AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS fim"));
    JsonObjeto o;
    o.texto(QStringLiteral("identificador"), Txt(q, "IDENTIFICADOR"))
        .texto(QStringLiteral("estimativaInicio"), Txt(agora.get(), "INICIO"))
        .texto(QStringLiteral("estimativaFim"), Txt(agora.get(), "FIM"))
        .texto(QStringLiteral("temperaturaMinima"), Txt(q, "TEMPERATURAMINIMA"))
        .texto(QStringLiteral("temperaturaMaxima"), Txt(q, "TEMPERATURAMAXIMA"))
        .texto(QStringLiteral("produto"), QString())
        .texto(QStringLiteral("observacoes"), QString())
        .texto(QStringLiteral("tipo"), Txt(q, "TIPO"))
        .texto(QStringLiteral("pesoBrutoTotal"), Ponto(q, "PESOBRUTOTOTAL"))
        .texto(QStringLiteral("pesoLiquidoTotal"), Ponto(q, "PESOLIQUIDOTOTAL"))
        .texto(QStringLiteral("valor"), Ponto(q, "VALOR"))
        .texto(QStringLiteral("numeroOrdemCarregamento"), QString())
        .texto(QStringLiteral("kmEstimado"), Txt(q, "KMESTIMADO"))
        .texto(QStringLiteral("quantidadeCaixas"), Txt(q, "QUANTIDADECAIXAS"))
        .logico(QStringLiteral("possuiOrdemEspecial"), false)
        .texto(QStringLiteral("divisaoEmpresarial"), Txt(q, "DIVISAOEMPRESARIAL"))
        .logico(QStringLiteral("computarIndicador"), true)
        .texto(QStringLiteral("origemId"), Txt(q, "ORIGEMID"))
        .texto(QStringLiteral("destinoId"), Txt(q, "DESTINOID"))
        .texto(QStringLiteral("tabelaFreteId"), Txt(q, "TABELAFRETEID"))
        .texto(QStringLiteral("motoristaId"), Txt(q, "MOTORISTAID"))
        .texto(QStringLiteral("embarcadorId"), Txt(q, "ID_EMBARCADOR_RAVEX"))
        .texto(QStringLiteral("unidadeId"), Txt(q, "UNIDADEID"))
        .texto(QStringLiteral("cooperativaId"), Txt(q, "COOPERATIVAID"))
        .texto(QStringLiteral("transportadoraId"), Txt(q, "TRANSPORTADORAID"))
        .texto(QStringLiteral("veiculoId"), Txt(q, "VEICULOID"))
        .texto(QStringLiteral("viagemPlanejadaId"), Txt(q, "VIAGEMPLANEJADAID"))
        .texto(QStringLiteral("projetoId"), Txt(q, "PROJETOID"));
    const QByteArray corpo = o.json();
    const QString envio = QString::fromUtf8(corpo);
    Resposta lida;
    QString id;
    try {
        const Resposta r = ChamaRavex("POST", m_cfg->recurso, corpo, lida, id);
        if (id.isEmpty()) {
            exibirLog(r.texto, clRed);
            vErro = true;
            return true;
        }
        vStatusCode = r.status;
        GravaRomaneio(QStringLiteral("id_viagem_monitoramento"), id);
        exibirLog(QStringLiteral("Viagem Faturada enviada com sucesso"), clGreen);
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído"), r.texto, envio,
                              QString(), r.status, AIdAPI);
        return true;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("enviarViagemFaturada"), envio, QStringLiteral("Envio de Viagem Faturada Pendente"),
                   QStringLiteral("Atenção! Falha no Envio de Viagem Faturada - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), true);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::localizarEntrega(qint64 AIdAPI, const QString &ARecurso)
{
    if (!ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("localizarEntrega"), false))
        return false;
    const QString identificador = Txt(m_viagemFaturada.get(), "IDENTIFICADOR");
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":id_viagem_monitoramento"),
                     QString::fromLatin1(QUrl::toPercentEncoding(Txt(m_viagemFaturada.get(), "ID_MONITORAMENTO"))))
        .replace(QStringLiteral(":id_integracao_ravex_pedido"),
                 QString::fromLatin1(QUrl::toPercentEncoding(Txt(m_entregas.get(), "PONTOREFERENCIAID"))));
    Resposta lida;
    QString id;
    m_entregaEncontrada = false;
    try {
        const Resposta r = ChamaRavex("GET", endereco, "{}", lida, id);
        if (!id.isEmpty()) {
            exibirLog(QStringLiteral("Entrega encontrada"), clGreen);
            // Kept as the delivery's id, as a send would have stored it.
            Executa(kDataBase, QStringLiteral("UPDATE erp_ven.pedido SET id_entrega_monitoramento = :ID WHERE sequencial_pedido = :PEDIDO"),
                    {{QStringLiteral("ID"), id}, {QStringLiteral("PEDIDO"), qint64(vSequencialPedido)}});
            m_entregaEncontrada = true;
            RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Localiza Entrega"), r.texto, QStringLiteral("{}"), identificador,
                                  r.status, AIdAPI);
        } else {
            exibirLog(QStringLiteral("Entrega não encontrada"), clHighlight);
        }
        return true;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("localizarEntrega"), QStringLiteral("{}"), QStringLiteral("Localiza Entrega Pendente"),
                   QStringLiteral("Atenção! Falha no Localiza Entrega - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), true);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::enviarEntrega(qint64 AIdAPI, const QString &ARecurso)
{
    if (!ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarEntrega"), false))
        return false;
    TQuery *q = m_entregas.get();
    JsonObjeto o;
    o.texto(QStringLiteral("sequencia"), Txt(q, "SEQUENCIA"))
        .texto(QStringLiteral("quantidadeEstimadaNotasFiscais"), Txt(q, "QUANTIDADEESTIMADANOTASFISCAIS"))
        .texto(QStringLiteral("latitude"), Txt(q, "LATITUDE"))
        .texto(QStringLiteral("longitude"), Txt(q, "LONGITUDE"))
        .nulo(QStringLiteral("dataEstimadaInicioEntrega"))
        .nulo(QStringLiteral("dataEstimadaFimEntrega"))
        .texto(QStringLiteral("pesoBruto"), Ponto(q, "PESO_BRUTO"))
        .texto(QStringLiteral("pesoLiquido"), Ponto(q, "PESO_LIQUIDO"))
        .inteiro(QStringLiteral("cubagem"), 0)
        .texto(QStringLiteral("tipoCliente"), Txt(q, "TIPOCLIENTE"))
        .texto(QStringLiteral("cidade"), Txt(q, "CIDADE"))
        .texto(QStringLiteral("bairro"), Txt(q, "BAIRRO"))
        .texto(QStringLiteral("pontoReferenciaId"), Txt(q, "PONTOREFERENCIAID"))
        .nulo(QStringLiteral("agendamentoDataHora"));
    const QByteArray corpo = o.json();
    const QString envio = QString::fromUtf8(corpo);
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":id_viagem_monitoramento"),
                     QString::fromLatin1(QUrl::toPercentEncoding(Txt(m_viagemFaturada.get(), "ID_MONITORAMENTO"))));
    Resposta lida;
    QString id;
    try {
        const Resposta r = ChamaRavex("POST", endereco, corpo, lida, id);
        if (id.isEmpty()) {
            exibirLog(r.texto, clRed);
            vErro = true;
            return true;
        }
        vStatusCode = r.status;
        Executa(kDataBase, QStringLiteral("UPDATE erp_ven.pedido SET id_entrega_monitoramento = :ID WHERE sequencial_pedido = :PEDIDO"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("PEDIDO"), qint64(vSequencialPedido)}});
        exibirLog(QStringLiteral("Entrega enviada com sucesso"), clGreen);
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Confirmação de Envio de Entrega Concluído"), r.texto, envio,
                              Txt(q, "SEQUENCIAL_PEDIDO"), r.status, AIdAPI);
        return true;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("enviarEntrega"), envio, QStringLiteral("Envio de Entrega Pendente"),
                   QStringLiteral("Atenção! Falha no Envio de Entrega - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), true);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::enviarNotasFiscais(qint64 AIdAPI, const QString &ARecurso)
{
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarNotasFiscais"), true);
    TQuery *q = m_notasFiscais.get();
    JsonObjeto o;
    o.texto(QStringLiteral("sequencia"), Txt(q, "SEQUENCIA"))
        .texto(QStringLiteral("numero"), Txt(q, "NUMERO"))
        .texto(QStringLiteral("serie"), Txt(q, "SERIE"))
        .texto(QStringLiteral("tipoOperacao"), Txt(q, "TIPOOCORRENCIA"))
        .nulo(QStringLiteral("estimativaInicio"))
        .nulo(QStringLiteral("estimativaFim"))
        .texto(QStringLiteral("pesoBruto"), Ponto(q, "PESOBRUTO"))
        .texto(QStringLiteral("pesoLiquido"), Ponto(q, "PESOLIQUIDO"))
        .inteiro(QStringLiteral("cubagem"), 0)
        .texto(QStringLiteral("valor"), Ponto(q, "VALOR"))
        .texto(QStringLiteral("quantidadeCaixas"), Ponto(q, "QUANTIDADECAIXAS"))
        .nulo(QStringLiteral("observacoes"))
        .nulo(QStringLiteral("numeroOrdem"))
        .logico(QStringLiteral("ordemEspecial"), false);
    if (!Nulo(q, "NUMEROCTE"))
        o.texto(QStringLiteral("numeroCte"), Txt(q, "NUMEROCTE"))
            .texto(QStringLiteral("dataEmissaoCte"), Txt(q, "DATAEMISSAOCTE"))
            .texto(QStringLiteral("valorCte"), Ponto(q, "VALORCTE"));
    o.texto(QStringLiteral("remetenteId"), Txt(q, "REMETENDEID"))
        .texto(QStringLiteral("quantidadeEstimadaItens"), Ponto(q, "QUANTIDADEESTIMADAITENS"))
        .inteiro(QStringLiteral("gerenteId"), 0)
        .inteiro(QStringLiteral("supervisorId"), 0)
        .inteiro(QStringLiteral("vendedorId"), 0)
        .texto(QStringLiteral("numeroPedido"), Txt(q, "NUMEROPEDIDO"));
    const QByteArray corpo = o.json();
    const QString envio = QString::fromUtf8(corpo);
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":id_viagem_monitoramento"), QString::fromLatin1(QUrl::toPercentEncoding(Txt(q, "ID_VIAGEM_MONITORAMENTO"))))
        .replace(QStringLiteral(":id_entrega_monitoramento"), QString::fromLatin1(QUrl::toPercentEncoding(Txt(q, "NUMEROPEDIDO"))));
    Resposta lida;
    QString id;
    try {
        const Resposta r = ChamaRavex("POST", endereco, corpo, lida, id);
        if (id.isEmpty())
            throw Exception(r.texto);
        vStatusCode = r.status;
        Executa(kDataBase, QStringLiteral("UPDATE erp_nfe.nota_fiscal SET id_integracao_monitoramento = :ID WHERE id_nota_fiscal = :NOTA"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("NOTA"), qint64(vSequencialNota)}});
        exibirLog(QStringLiteral("Nota Fiscal enviada com sucesso"), clGreen);
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"), r.texto, envio,
                              Txt(q, "ID_NOTA_FISCAL"), r.status, AIdAPI);
        EnviaItensRavex(AIdAPI);
        return true;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("enviarNotasFiscais"), envio, QStringLiteral("Envio de Notas Fiscais Pendente"),
                   QStringLiteral("Atenção! Falha no Envio de Notas Fiscais - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), true);
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::EnviaItensRavex(qint64 AIdAPI)
{
    // The NF-e's stored id must be visible to its items' addresses.
    const qint64 nota = qint64(vSequencialNota);
    const QString idNota = Valor(kDataBase, QStringLiteral("SELECT id_integracao_monitoramento FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :NOTA"),
                                 {{QStringLiteral("NOTA"), nota}}).toString();
    m_itens = Abre(kDataBase, kItensNotasFiscais,
                   {{QStringLiteral("ID_NOTA_FISCAL"), nota}, {QStringLiteral("SEQUENCIAL_ROMANEIO"), qint64(vSequencialRomaneio)},
                    {QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa}});
    m_idNotaRavex = idNota;
    exibirLog(QStringLiteral("Enviando Itens da Nota Fiscal"), clBlack);
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        const QString item = Txt(m_itens.get(), "ID_ITEM_NOTA");
        if (Nulo(m_itens.get(), "ID_INTEGRACAO_MONITORAMENTO")) {
            vSequencialItemNota = m_itens->FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
            exibirLog(QStringLiteral("Item Nota Fiscal: ") + item, clBlack);
            if (!enviarItensNotasFiscais(AIdAPI, QStringLiteral("enviarItensNotasFiscais")))
                return false;
        } else {
            exibirLog(QStringLiteral("Item Nota Fiscal: %1 já está integrado com Ravex").arg(item), clHighlight);
        }
    }
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensNotasFiscais(qint64 AIdAPI, const QString &ARecurso)
{
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarItensNotasFiscais"), true);
    TQuery *q = m_itens.get();
    JsonObjeto o;
    o.texto(QStringLiteral("sequencia"), Txt(q, "SEQUENCIA"))
        .texto(QStringLiteral("referenciaItem"), Txt(q, "REFERENCIAITEM"))
        .texto(QStringLiteral("descricaoItem"), Txt(q, "DESCRICAOITEM"))
        .texto(QStringLiteral("unidade"), Txt(q, "UNIDADE"))
        .texto(QStringLiteral("valorUnitario"), Ponto(q, "VALORUNITARIO"))
        .texto(QStringLiteral("quantidade"), Ponto(q, "QUANTIDADE"))
        .texto(QStringLiteral("pesoBruto"), Ponto(q, "PESOBRUTO"))
        .texto(QStringLiteral("pesoLiquido"), Ponto(q, "PESOLIQUIDO"))
        .texto(QStringLiteral("prioridade"), Txt(q, "PRIORIDADE"))
        .nulo(QStringLiteral("validoAte"))
        .nulo(QStringLiteral("dataFabricacao"))
        .texto(QStringLiteral("produtoId"), Txt(q, "PRODUTOID"));
    const QByteArray corpo = o.json();
    const QString envio = QString::fromUtf8(corpo);
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":id_viagem_monitoramento"),
                     QString::fromLatin1(QUrl::toPercentEncoding(Txt(m_notasFiscais.get(), "ID_VIAGEM_MONITORAMENTO"))))
        .replace(QStringLiteral(":id_entrega_monitoramento"),
                 QString::fromLatin1(QUrl::toPercentEncoding(Txt(m_notasFiscais.get(), "NUMEROPEDIDO"))))
        .replace(QStringLiteral(":id_integracao_monitoramento_nota"), QString::fromLatin1(QUrl::toPercentEncoding(m_idNotaRavex)));
    Resposta lida;
    QString id;
    try {
        const Resposta r = ChamaRavex("POST", endereco, corpo, lida, id);
        if (id.isEmpty()) {
            exibirLog(r.texto, clRed);
            m_itemRecusado = true;
            return true;
        }
        vStatusCode = r.status;
        Executa(kDataBase, QStringLiteral("UPDATE erp_nfe.item_nota SET id_integracao_monitoramento = :ID WHERE id_item_nota = :ITEM"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("ITEM"), qint64(vSequencialItemNota)}});
        exibirLog(QStringLiteral("Itens da Nota Fiscal enviado com sucesso..."), clGreen);
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Envio Itens da Nota Fiscal Concluído"), r.texto, envio,
                              Txt(q, "ID_ITEM_NOTA"), r.status, AIdAPI);
        return true;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("enviarItensNotasFiscais"), envio, QStringLiteral("Envio de Itens da Nota Fiscal Pendente"),
                   QStringLiteral("Atenção! Falha no Envio de Itens da Nota Fiscal - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), true);
    }
    return false;
}

// ---- cancellation --------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(qint64 AIdAPI, const QString &ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Viagem Faturada"), clBlack);
    ReabreRavex();
    ConfereRecursoRavex(AIdAPI, ARecurso, QStringLiteral("cancelarViagemFaturada"), true);
    const QByteArray corpo = "{\"motivoId\":20020}";
    const QString envio = QString::fromUtf8(corpo);
    QString endereco = m_cfg->recurso;
    endereco.replace(QStringLiteral(":id_viagem_monitoramento"),
                     QString::fromLatin1(QUrl::toPercentEncoding(m_viagemFaturada->IsEmpty()
                                                                     ? QString()
                                                                     : Txt(m_viagemFaturada.get(), "ID_MONITORAMENTO"))));
    Resposta lida;
    QString id;
    try {
        const Resposta r = ChamaRavex("PUT", endereco, corpo, lida, id);
        const bool aceito = r.status == 200 && getCamposJsonString(r.texto, QStringLiteral("success")) == QLatin1String("true");
        if (!aceito) {
            if (getCamposJsonString(r.texto, QStringLiteral("success")) == QLatin1String("false"))
                exibirLog(r.texto, clRed);
            return true;
        }
        vStatusCode = r.status;
        GravaRomaneio(QStringLiteral("id_viagem_monitoramento"), QVariant());
        ReabreRavex();
        for (m_entregas->First(); !m_entregas->Eof(); m_entregas->Next()) {
            vSequencialPedido = m_entregas->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
            Executa(kDataBase, QStringLiteral("UPDATE erp_ven.pedido SET id_entrega_monitoramento = NULL WHERE sequencial_pedido = :P"),
                    {{QStringLiteral("P"), qint64(vSequencialPedido)}});
        }
        for (m_notasFiscais->First(); !m_notasFiscais->Eof(); m_notasFiscais->Next()) {
            vSequencialNota = m_notasFiscais->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            Executa(kDataBase, QStringLiteral("UPDATE erp_nfe.nota_fiscal SET id_integracao_monitoramento = NULL WHERE id_nota_fiscal = :N"),
                    {{QStringLiteral("N"), qint64(vSequencialNota)}});
            auto itens = Abre(kDataBase, kItensNotasFiscais,
                              {{QStringLiteral("ID_NOTA_FISCAL"), qint64(vSequencialNota)},
                               {QStringLiteral("SEQUENCIAL_ROMANEIO"), qint64(vSequencialRomaneio)},
                               {QStringLiteral("CODIGO_EMPRESA"), vCodigoEmpresa}});
            for (itens->First(); !itens->Eof(); itens->Next()) {
                vSequencialItemNota = itens->FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
                Executa(kDataBase, QStringLiteral("UPDATE erp_nfe.item_nota SET id_integracao_monitoramento = NULL WHERE id_item_nota = :I"),
                        {{QStringLiteral("I"), qint64(vSequencialItemNota)}});
            }
        }
        exibirLog(QStringLiteral("Viagem Faturada cancelada com sucesso"), clGreen);
        RegistraLogIntegracao(ARecurso, 0, QStringLiteral("Cancelamento Viagem Faturada Concluído"), r.texto, envio, QString(),
                              r.status, AIdAPI);
        return true;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        FalhaRavex(lida, QStringLiteral("cancelarViagemFaturada"), envio, QStringLiteral("Cancelamento Viagem Faturada Pendente"),
                   QStringLiteral("Atenção! Falha no Cancelamento da Viagem Faturada - ") + lida.texto
                       + QStringLiteral(", verifique no console de integração"), false);
    }
    return false;
}
