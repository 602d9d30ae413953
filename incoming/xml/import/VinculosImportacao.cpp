#include "VinculosImportacao.h"

#include "ConsultaImportacao.h"
#include "FechamentoNota.h"
#include "OrdemCompraAnimaisEditor.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QSet>

namespace erp::entrada::xml {

using namespace consultas;

namespace {

// The linked orders as one bound text, split in the statement: string_to_array(:ORDENS, chr(31)).
QString listaOrdens(const QStringList &ordens)
{
    QStringList limpas;
    for (const QString &o : ordens)
        if (!o.trimmed().isEmpty())
            limpas << o.trimmed();
    return limpas.join(QChar(0x1f));
}

const char *kOrdemNaLista = "(%1.ano_ordem_compra::text || '/' || %1.numero_ordem_compra::text) = ANY (string_to_array(:ORDENS, chr(31)))";

QString ordemNaLista(const char *alias) { return QString::fromLatin1(kOrdemNaLista).arg(QLatin1String(alias)); }

// v x parte / total to the cent, a half to the even cent.
Currency rateado(Currency v, Currency parte, Currency total)
{
    if (total.raw() == 0)
        return Currency();
    // v (1/10000) x parte / total → cents: v.raw x parte.raw / (total.raw x 100).
    const __int128 num = static_cast<__int128>(v.raw()) * parte.raw();
    const __int128 den = static_cast<__int128>(total.raw()) * 100;
    __int128 q = num / den, r = num % den;
    const bool negativo = (num < 0) != (den < 0);
    if (r < 0)
        r = -r;
    const __int128 d = den < 0 ? -den : den;
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        q += negativo ? -1 : 1;
    return Currency::fromCents(static_cast<qint64>(q));
}

Currency moeda(const QVariant &v) { return ValorXml(v.toString()); }

}  // namespace

CategoriaImportacao CategoriaImportacao::Le(TDatabase *database, int categoria)
{
    CategoriaImportacao c;
    auto q = consulta(database, QStringLiteral(
        "SELECT descricao, coalesce(devolucao, 0), coalesce(servicos, 0), coalesce(nota_complemento, 0),\n"
        "       coalesce(realizar_apontamento_ret_rem, 0), coalesce(obrigatorio_ordem_compra, 0), coalesce(contrato_despesa, 0),\n"
        "       coalesce(exige_ordem_compra_animais, 0), coalesce(solicitar_boletim_ocorrencia, 0),\n"
        "       coalesce(imprime_nota_devolucao, 0), coalesce(frete, 0), coalesce(obter_conta_doc_referenciado, 0),\n"
        "       coalesce(permitir_transp_interestadual, 0), coalesce(empenho_frete, 0), coalesce(objeto_custo_frete, 0),\n"
        "       coalesce(utiliza_quantidade_caixa, 0)\n"
        "  FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"),
                      {{QStringLiteral("C"), categoria}});
    q->Open();
    if (q->IsEmpty())
        return c;
    c.existe = true;
    c.descricao = q->Fields[0]->AsString();
    auto flag = [&](int i) { return q->Fields[i]->AsInteger() == 1; };
    c.devolucao = flag(1);
    c.servicos = q->Fields[2]->AsInteger() != 0;
    c.complemento = flag(3);
    c.retornoRemessa = flag(4);
    c.exigeOrdemCompra = flag(5);
    c.contratoDespesa = flag(6);
    c.exigeOrdemCompraAnimais = flag(7);
    c.solicitaBoletim = flag(8);
    c.imprimeNotaDevolucao = flag(9);
    c.frete = flag(10);
    c.contaDocReferenciado = q->Fields[11]->AsInteger() != 0;
    c.transporteInterestadual = flag(12);
    c.empenhoFrete = q->Fields[13]->AsLargeInt();
    c.objetoCustoFrete = q->Fields[14]->AsLargeInt();
    c.quantidadeCaixa = flag(15);
    return c;
}

bool ExcecaoUfCategoria(TDatabase *database, const QString &uf, int categoria)
{
    return !valor(database, QStringLiteral("SELECT 1 FROM erp_mat.categoria_excecao_uf_cfop\n"
                                           " WHERE uf = :U AND sequencial_categoria_entrada = :C"),
                  {{QStringLiteral("U"), uf.trimmed().toUpper()}, {QStringLiteral("C"), categoria}})
                .isNull();
}

namespace {

// The entry natures a row may take (without the typed code): see ValidaCfopCadastrado.
QString naturezasPermitidas(TipoXml tipo, const QString &cfopDe, bool mesmoEstado, bool excecaoUf, Params &p)
{
    QString sql = QStringLiteral("SELECT DISTINCT n.codigo_natureza_operacao AS \"Código\", n.descricao AS \"Descrição\"\n"
                                 "  FROM erp_mat.natureza_operacao n WHERE n.operacao = 'E'");
    const QString de = QString::number(cfopDe.trimmed().toLongLong());
    const QChar primeiro = tipo == TipoXml::NFe && !de.isEmpty() ? de.at(0) : QChar();
    const QString regra = primeiro == QLatin1Char('5')   ? QStringLiteral("1")
                          : primeiro == QLatin1Char('6') ? QStringLiteral("2")
                          : primeiro == QLatin1Char('7') ? QStringLiteral("3")
                                                         : QString();
    if (!regra.isEmpty()) {
        sql += QStringLiteral(" AND left(n.codigo_natureza_operacao::text, 1) = :DIGITO");
        p << Par(QStringLiteral("DIGITO"), regra);
    } else if (!excecaoUf) {
        sql += QStringLiteral(" AND n.tipo_natureza = :TIPO");
        p << Par(QStringLiteral("TIPO"), mesmoEstado ? QStringLiteral("DE") : QStringLiteral("FE"));
    }
    return sql;
}

}  // namespace

void ValidaCfopCadastrado(TDatabase *database, TipoXml tipo, const QString &numero, const QString &cfopDe,
                          const QString &cfopPara, const QString &ufEmitente, const QString &ufEmpresa, bool excecaoUf)
{
    if (cfopPara.trimmed().isEmpty())
        return;
    ValidaCfopOperacao(tipo, numero, cfopDe, cfopPara, ufEmitente, ufEmpresa, excecaoUf);
    Params p;
    const bool mesmoEstado = ufEmitente.trimmed().toUpper() == ufEmpresa.trimmed().toUpper();
    QString sql = naturezasPermitidas(tipo, cfopDe, mesmoEstado, excecaoUf, p);
    bool ok = false;
    const qint64 codigo = cfopPara.trimmed().toLongLong(&ok);
    if (!ok)
        throw EImportacaoXml(QStringLiteral("CFOP Inválido, ou não cadastrado!"));
    sql += QStringLiteral(" AND n.codigo_natureza_operacao = :CODIGO");
    p << Par(QStringLiteral("CODIGO"), codigo);
    if (valor(database, sql, p).isNull())
        throw EImportacaoXml(QStringLiteral("CFOP Inválido, ou não cadastrado!"));
}

void ValidaUnidadeMedida(TDatabase *database, const QString &unidade)
{
    if (valor(database, QStringLiteral("SELECT 1 FROM erp_mat.unidade_medida WHERE upper(codigo_unidade_medida) = :U"),
              {{QStringLiteral("U"), unidade.trimmed().toUpper()}})
            .isNull())
        throw EImportacaoXml(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"));
}

void ValidaUnidadeMaterial(TDatabase *database, qint64 material, const QString &unidade)
{
    if (valor(database, QStringLiteral("SELECT 1 FROM erp_mat.conversao_unidade\n"
                                       " WHERE codigo_material = :M AND upper(unidade_medida_conversao) = :U"),
              {{QStringLiteral("M"), material}, {QStringLiteral("U"), unidade.trimmed().toUpper()}})
            .isNull())
        throw EImportacaoXml(QStringLiteral("Unidade de Medida não cadastrada para este material!"));
}

void ValidaReducaoIcms(const QString &icmsPara, Currency reducao)
{
    if (reducao == Currency())
        return;
    const QString cst = icmsPara.trimmed().rightJustified(3, QLatin1Char('0'));
    if (cst != QLatin1String("020") && cst != QLatin1String("070"))
        throw EImportacaoXml(QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"));
}

namespace {
const char *kNotasRemessa =
    "  FROM erp_mat.nota_saida s\n"
    "  JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = s.sequencial_categoria_pedido\n"
    "  JOIN erp_fin.cliente c ON c.codigo_cliente = s.codigo_cliente\n"
    "  JOIN erp_mat.fornecedor f ON f.id_entidade = c.id_entidade AND f.codigo_fornecedor = :F\n"
    " WHERE s.situacao = 'I' AND coalesce(cp.remessa_armazenagem, 0) = 1\n"
    "   AND EXISTS (SELECT 1 FROM erp_ven.item_saida_produto i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
    "                WHERE i.sequencial_nota_saida = s.sequencial_nota_saida AND p.codigo_material = :M)";
}

qint64 NotaRemessaDoFornecedor(TDatabase *database, qint64 fornecedor, qint64 material, const QString &numero)
{
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    const QVariant chave = !ok ? QVariant()
                               : valor(database, QStringLiteral("SELECT min(s.sequencial_nota_saida)\n") + QLatin1String(kNotasRemessa) +
                                                     QStringLiteral("\n   AND s.nota_saida = :N"),
                                       {{QStringLiteral("F"), fornecedor}, {QStringLiteral("M"), material}, {QStringLiteral("N"), n}});
    if (chave.isNull())
        throw EImportacaoXml(QStringLiteral("Nota Remessa inválido ou não localizada."));
    return chave.toLongLong();
}

QString TextoOrdemCompra(int ano, qint64 numero) { return QStringLiteral("%1/%2").arg(ano).arg(numero); }

bool OrdemCompraDireta(TDatabase *database, const QStringList &ordens)
{
    const QString lista = listaOrdens(ordens);
    if (lista.isEmpty())
        return false;
    // The first line of the list decides.
    const QString primeira = lista.section(QChar(0x1f), 0, 0);
    return valor(database, QStringLiteral("SELECT coalesce(o.direta, 0) FROM erp_mat.ordem_compra o\n"
                                          " WHERE o.ano_ordem_compra::text || '/' || o.numero_ordem_compra::text = :O"),
                 {{QStringLiteral("O"), primeira}})
               .toInt() == 1;
}

bool AplicaOrdensCompra(TDatabase *database, int empresa, const QStringList &ordens, LinhaImportacao &linha)
{
    const QString lista = listaOrdens(ordens);
    if (lista.isEmpty() || linha.material <= 0)
        return false;
    std::unique_ptr<TQuery> q;
    if (OrdemCompraDireta(database, ordens)) {
        q = consulta(database, QStringLiteral(
            "SELECT CASE i.tipo_aplicacao WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE coalesce(m.aplicacao_direta, 0) END,\n"
            "       m.codigo_almoxarifado\n"
            "  FROM erp_mat.item_compra i JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
            "  JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado AND a.codigo_empresa = :E\n"
            " WHERE i.codigo_material = :M AND ") + ordemNaLista("i") + QStringLiteral("\n ORDER BY i.id_item_compra"),
                     {{QStringLiteral("E"), empresa}, {QStringLiteral("M"), linha.material}, {QStringLiteral("ORDENS"), lista}});
    } else {
        q = consulta(database, QStringLiteral(
            "SELECT CASE WHEN s.tipo = 2 THEN 1 ELSE 0 END, coalesce(s.codigo_almoxarifado, m.codigo_almoxarifado)\n"
            "  FROM erp_mat.item_compra i JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
            "  LEFT JOIN erp_mat.solicitacao_compra s ON s.id_item_compra = i.id_item_compra\n"
            " WHERE i.codigo_material = :M AND ") + ordemNaLista("i") + QStringLiteral("\n ORDER BY i.id_item_compra"),
                     {{QStringLiteral("M"), linha.material}, {QStringLiteral("ORDENS"), lista}});
    }
    q->Open();
    if (q->IsEmpty())
        return false;
    linha.aplicacaoDireta = q->Fields[0]->AsInteger() == 1;
    if (!q->Fields[1]->IsNull())
        linha.almoxarifado = q->Fields[1]->AsLargeInt();
    return true;
}

QList<TituloImportacao> TitulosDaTransportadora(TDatabase *database, qint64 fornecedor, int categoria, const QString &numero,
                                                Currency total, const QDate &emissao)
{
    auto q = consulta(database, QStringLiteral(
        "SELECT p.numero, p.percentual::text, p.dias_vencimento\n"
        "  FROM erp_mat.categoria_nota_entrada c\n"
        "  JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = :F\n"
        "  JOIN erp_ven.transportadora tr ON tr.id_entidade = f.id_entidade AND coalesce(tr.id_transp_parametros_regras, 0) > 0\n"
        "  JOIN erp_ven.transp_parametros_parcelas p ON p.id_transp_parametros_regras = tr.id_transp_parametros_regras\n"
        " WHERE c.sequencial_categoria_entrada = :C AND coalesce(c.frete, 0) = 1\n"
        "   AND (SELECT coalesce(max(utiliza_fechamento_fin_frete), 0) FROM erp.config_erp) = 1\n"
        " ORDER BY p.numero"),
                      {{QStringLiteral("F"), fornecedor}, {QStringLiteral("C"), categoria}});
    q->Open();
    QList<int> numeros, dias;
    QStringList percentuais;
    for (; !q->Eof(); q->Next()) {
        numeros << q->Fields[0]->AsInteger();
        percentuais << q->Fields[1]->AsString();
        dias << q->Fields[2]->AsInteger();
    }
    QList<TituloImportacao> titulos;
    const QList<Currency> valores = notaentrada::DivideParcelas(total, percentuais);
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (valores[i] <= Currency())
            continue;
        TituloImportacao t;
        t.duplicata = numero;
        t.vencimento = emissao.addDays(dias[i]);
        t.valor = valores[i];
        t.aprovado = numeros[i] == 1 && numeros.size() > 1;
        titulos << t;
    }
    return titulos;
}

Currency ValorRateado(const LinhaImportacao &l, Currency parte, Currency total)
{
    return rateado(l.valor, parte, total) - rateado(l.desconto, parte, total) + rateado(l.despesas, parte, total) +
           rateado(l.frete, parte, total) + rateado(l.valorIpi, parte, total) + rateado(l.valorStRetido, parte, total) +
           rateado(l.valorIcmsSt, parte, total);
}

Currency CustoDistribuivel(const LinhaImportacao &l)
{
    return l.valor - l.desconto + l.despesas + l.frete + l.valorIpi + l.valorStRetido + l.valorIcmsSt;
}

QList<DistribuicaoImportacao> DistribuicaoOrdensCompra(TDatabase *database, const QStringList &ordens, bool direta,
                                                       const LinhaImportacao &linha)
{
    QList<DistribuicaoImportacao> r;
    const QString lista = listaOrdens(ordens);
    if (lista.isEmpty() || linha.material <= 0)
        return r;
    const QString sql = direta ? QStringLiteral(
        "SELECT coalesce(c.codigo_empenho, 0), coalesce(c.codigo_objeto_custo, 0), sum(c.valor)::text\n"
        "  FROM erp_mat.item_compra_custo c JOIN erp_mat.item_compra i ON i.id_item_compra = c.id_item_compra\n"
        " WHERE i.codigo_material = :M AND ") + ordemNaLista("i") + QStringLiteral("\n"
        " GROUP BY 1, 2 ORDER BY 1, 2")
                               : QStringLiteral(
        "SELECT coalesce(s.codigo_empenho, 0), coalesce(s.codigo_objeto_custo, 0), sum(i.valor_total)::text\n"
        "  FROM erp_mat.item_compra i LEFT JOIN erp_mat.solicitacao_compra s ON s.id_item_compra = i.id_item_compra\n"
        " WHERE i.codigo_material = :M AND ") + ordemNaLista("i") + QStringLiteral("\n"
        " GROUP BY 1, 2 ORDER BY 1, 2");
    auto q = consulta(database, sql, {{QStringLiteral("M"), linha.material}, {QStringLiteral("ORDENS"), lista}});
    q->Open();
    struct Grupo {
        qint64 conta, objeto;
        Currency valor;
    };
    QList<Grupo> grupos;
    Currency total;
    for (; !q->Eof(); q->Next()) {
        grupos << Grupo{q->Fields[0]->AsLargeInt(), q->Fields[1]->AsLargeInt(), moeda(q->Fields[2]->AsVariant())};
        total += grupos.last().valor;
    }
    Currency distribuido;
    for (const Grupo &g : std::as_const(grupos)) {
        DistribuicaoImportacao d;
        d.idItem = linha.idItem;
        d.material = linha.material;
        d.almoxarifado = linha.almoxarifado;
        d.conta = g.conta;
        d.objetoCusto = g.objeto > 0 ? g.objeto : 0;
        d.valor = ValorRateado(linha, g.valor, total);
        distribuido += d.valor;
        r << d;
    }
    // What the rounding of the parts left over goes to the last charge, so that the charges add up
    // to the row's cost.
    if (!r.isEmpty() && total != Currency())
        r.last().valor += CustoDistribuivel(linha) - distribuido;
    return r;
}

QList<DistribuicaoImportacao> DistribuicaoFrete(TDatabase *database, int empresa, const CategoriaImportacao &categoria,
                                                const QList<LinhaImportacao> &linhas, qint64 notaReferenciada)
{
    QList<DistribuicaoImportacao> r;
    if (!categoria.frete || linhas.isEmpty())
        return r;
    Currency total;
    for (const LinhaImportacao &l : linhas)
        total += l.valorLiquido;
    const LinhaImportacao &primeira = linhas.first();
    auto nova = [&]() {
        DistribuicaoImportacao d;
        d.idItem = primeira.idItem;
        d.material = primeira.material;
        d.almoxarifado = primeira.almoxarifado;
        d.objetoCusto = categoria.objetoCustoFrete;
        return d;
    };
    if (categoria.contaDocReferenciado) {
        if (notaReferenciada <= 0)
            return r;
        auto q = consulta(database, QStringLiteral(
            "SELECT cc.conta, i.valor_total::text, n.valor_total::text\n"
            "  FROM erp_mat.nota_entrada n JOIN erp_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
            "  JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
            "  JOIN erp_mat.grupo_conta_contabil g ON g.codigo_empresa = n.codigo_empresa AND g.codigo_familia = m.codigo_familia\n"
            "                                     AND g.codigo_grupo = m.codigo_grupo\n"
            "  JOIN erp_fis.conta_contabil cc ON cc.codigo_conta_contabil = g.conta_estoque\n"
            " WHERE n.sequencial_nota_entrada = :N AND n.codigo_empresa = :E\n"
            " ORDER BY i.sequencial_item_entrada"),
                          {{QStringLiteral("N"), notaReferenciada}, {QStringLiteral("E"), empresa}});
        q->Open();
        for (; !q->Eof(); q->Next()) {
            DistribuicaoImportacao d = nova();
            d.conta = q->Fields[0]->AsLargeInt();
            // The item's share of the invoice in per cent, then of the freight: P x T / 100.
            d.valor = rateado(total, moeda(q->Fields[1]->AsVariant()), moeda(q->Fields[2]->AsVariant()));
            r << d;
        }
        return r;
    }
    DistribuicaoImportacao d = nova();
    d.conta = categoria.empenhoFrete;
    d.valor = Currency::fromCents(total.cents());
    r << d;
    return r;
}

QString DescricaoContaContabil(TDatabase *database, int empresa, qint64 conta)
{
    auto q = consulta(database, QStringLiteral(
        "SELECT coalesce(c.descricao, '') FROM erp_fis.conta_contabil c\n"
        " WHERE c.conta = :C AND (c.codigo_empresa = :E OR c.codigo_empresa IN\n"
        "       (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))\n"
        " ORDER BY c.codigo_empresa = :E DESC LIMIT 1"),
                      {{QStringLiteral("C"), conta}, {QStringLiteral("E"), empresa}});
    q->Open();
    if (q->IsEmpty())
        throw EImportacaoXml(QStringLiteral("Conta Contábil não existe!"));
    return q->Fields[0]->AsString();
}

QString DescricaoObjetoCusto(TDatabase *database, qint64 objeto)
{
    const QVariant d = valor(database, QStringLiteral("SELECT coalesce(descricao, '') FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :O"),
                             {{QStringLiteral("O"), objeto}});
    if (d.isNull())
        throw EImportacaoXml(QStringLiteral("Objeto de Custo não existe!"));
    return d.toString();
}

void ValidaValorDistribuicao(const DistribuicaoImportacao &d)
{
    if (d.valor == Currency() && d.conta > 0)
        throw EImportacaoXml(QStringLiteral("É necessário informar o Valor! "));
}

QString NumeroCurto(Currency v)
{
    const qint64 raw = v.raw();
    QString s = QString::number(qAbs(raw) / 10000);
    QString dec = QStringLiteral("%1").arg(qAbs(raw) % 10000, 4, 10, QLatin1Char('0'));
    while (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    if (!dec.isEmpty())
        s += QLatin1Char(',') + dec;
    return raw < 0 ? QLatin1Char('-') + s : s;
}

void VerificaDistribuicaoDireta(const QList<LinhaImportacao> &linhas, const QList<DistribuicaoImportacao> &distribuicao)
{
    QList<qint64> materiais;
    for (const LinhaImportacao &l : linhas)
        if (l.aplicacaoDireta && !materiais.contains(l.material))
            materiais << l.material;
    for (qint64 m : std::as_const(materiais)) {
        Currency itens, distribuido;
        for (const LinhaImportacao &l : linhas)
            if (l.material == m)
                itens += CustoDistribuivel(l);
        for (const DistribuicaoImportacao &d : distribuicao)
            if (d.material == m)
                distribuido += d.valor;
        if (NumeroCurto(itens) != NumeroCurto(distribuido))
            throw EImportacaoXml(QStringLiteral(" - Valor da Distribuição Financeira ") + NumeroCurto(distribuido) +
                                 QStringLiteral(" não confere com os itens da nota. Item:") + QString::number(m) +
                                 QStringLiteral(" = ") + NumeroCurto(itens));
    }
}

PesquisaImportacao PesquisaCodigo(int tipo, const ContextoPesquisa &c)
{
    PesquisaImportacao p;
    auto par = [&](const char *nome, const QVariant &v) { p.parametros.append({QLatin1String(nome), v}); };
    const QString ordens = listaOrdens(c.ordens);
    switch (tipo) {
    case 0:
        if (!ordens.isEmpty()) {
            p.sql = QStringLiteral(
                "SELECT * FROM (\n"
                "SELECT DISTINCT m.codigo_material AS \"Código\", left(i.ano_ordem_compra::text || '/' || i.numero_ordem_compra::text, 15)\n"
                "       AS \"Ordem Compra\", m.descricao AS \"Descrição\"\n"
                "  FROM erp_mat.item_compra i JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
                " WHERE coalesce(m.situacao, 'D') = 'D' AND ") + ordemNaLista("i") + QStringLiteral("\n"
                "UNION ALL\n"
                "SELECT m.codigo_material, '', m.descricao FROM erp_mat.material m WHERE coalesce(m.situacao, 'D') = 'D') x\n"
                " ORDER BY \"Ordem Compra\" = '', \"Ordem Compra\", \"Código\"");
            par("ORDENS", ordens);
        } else {
            p.sql = QStringLiteral(
                "SELECT m.codigo_material AS \"Código Material\", m.codigo_produto_importacao AS \"Código Produto\",\n"
                "       m.descricao AS \"Descrição\"\n"
                "  FROM erp_mat.material m WHERE coalesce(m.situacao, 'D') = 'D' ORDER BY m.codigo_material");
            p.colunaBusca = 3;
        }
        return p;
    case 1: {
        Params q;
        const bool mesmoEstado = c.ufEmitente.trimmed().toUpper() == c.ufEmpresa.trimmed().toUpper();
        p.sql = naturezasPermitidas(c.tipo, c.cfopDe, mesmoEstado, c.excecaoUf, q) + QStringLiteral(" ORDER BY 1");
        for (const Par &x : std::as_const(q))
            p.parametros.append({x.nome, x.valor});
        return p;
    }
    case 2:
        p.sql = QStringLiteral("SELECT codigo_situacao_tributaria AS \"Código\", descricao AS \"Descrição\"\n"
                               "  FROM erp_fis.situacao_tributaria ORDER BY 1");
        return p;
    case 3:
        p.sql = QStringLiteral("SELECT codigo_situacao_ipi AS \"Código\", descricao AS \"Descrição\"\n"
                               "  FROM erp_fis.situacao_tributaria_ipi WHERE operacao = 'E' ORDER BY 1");
        return p;
    case 4:
        p.sql = QStringLiteral("SELECT codigo_situacao_pis_cofins AS \"Código\", descricao AS \"Descrição\"\n"
                               "  FROM erp_fis.situacao_tributaria_pis_cofins WHERE operacao = 'E' ORDER BY 1");
        return p;
    case 5:
        p.sql = QStringLiteral("SELECT a.codigo_almoxarifado AS \"Código\", a.descricao AS \"Descrição\"\n"
                               "  FROM erp_mat.v_almoxarifado a WHERE a.codigo_empresa = :E\n"
                               "   AND EXISTS (SELECT 1 FROM erp_mat.estoque e WHERE e.codigo_almoxarifado = a.codigo_almoxarifado\n"
                               "                 AND e.codigo_material = :M) ORDER BY 1");
        par("E", c.empresa);
        par("M", c.material);
        return p;
    case 6:
        p.sql = QStringLiteral("SELECT codigo_fornecedor AS \"Código\", razao_social AS \"Razão Social\"\n"
                               "  FROM erp_mat.fornecedor ORDER BY 1");
        return p;
    case 7:
        p.sql = QStringLiteral("SELECT u.codigo_unidade_medida AS \"Código\", u.descricao AS \"Descrição\"\n"
                               "  FROM erp_mat.unidade_medida u\n"
                               " WHERE u.codigo_unidade_medida IN (SELECT c.unidade_medida_conversao FROM erp_mat.conversao_unidade c\n"
                               "                                    WHERE c.codigo_material = :M) ORDER BY 1");
        par("M", c.material);
        return p;
    case 8:
        p.sql = QStringLiteral(
            "SELECT DISTINCT e.codigo_empenho AS \"Conta Contábil\", e.descricao AS \"Descrição\"\n"
            "  FROM erp_ger.empenho e JOIN erp_ger.grupo_empenho ge ON ge.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
            "  JOIN erp_mat.material m ON m.codigo_material = :M\n"
            "  JOIN erp_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo\n"
            " WHERE e.ativo = 1 AND ge.tipo IN ('D', 'I')\n"
            "   AND ((coalesce(g.permite_todas_contas_consumo, 0) = 0 AND g.codigo_empenho = e.codigo_empenho)\n"
            "     OR (coalesce(g.permite_todas_contas_consumo, 0) = 0 AND g.codigo_empenho IS NULL\n"
            "         AND EXISTS (SELECT 1 FROM erp_mat.grupo_objeto_empenho o WHERE o.codigo_familia = g.codigo_familia\n"
            "                        AND o.codigo_grupo = g.codigo_grupo AND o.codigo_empenho = e.codigo_empenho))\n"
            "     OR coalesce(g.permite_todas_contas_consumo, 0) = 1)\n"
            " ORDER BY 1");
        par("M", c.material);
        return p;
    case 9:
        p.sql = QStringLiteral(
            "SELECT DISTINCT o.codigo_objeto_custo AS \"Código\", o.descricao AS \"Descrição\"\n"
            "  FROM erp_ger.objeto_custo o\n"
            "  JOIN erp_ger.objeto_custo_funcionario of ON of.codigo_objeto_custo = o.codigo_objeto_custo\n"
            "  JOIN erp_rh.funcionario f ON f.codigo_funcionario = of.codigo_funcionario AND upper(f.username) = :U\n"
            " WHERE o.ativo = 1\n"
            "   AND ((SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo x JOIN erp_fis.conta_contabil cc\n"
            "           ON cc.codigo_conta_contabil = x.codigo_conta_contabil\n"
            "          WHERE cc.conta = :C AND cc.codigo_empresa = :E) <= 1\n"
            "     OR o.codigo_objeto_custo IN (SELECT x.codigo_objeto_custo FROM erp_fis.conta_contabil_objeto_custo x\n"
            "           JOIN erp_fis.conta_contabil cc ON cc.codigo_conta_contabil = x.codigo_conta_contabil\n"
            "          WHERE cc.conta = :C AND cc.codigo_empresa = :E))\n"
            " ORDER BY 1");
        par("U", c.usuario.trimmed().toUpper());
        par("C", c.conta);
        par("E", c.empresa);
        return p;
    case 10:
        p.sql = QStringLiteral("SELECT s.nota_saida AS \"Nota Saída\", min(s.data_saida) AS \"Data Saída\"\n") +
                QLatin1String(kNotasRemessa) + QStringLiteral("\n GROUP BY s.nota_saida ORDER BY 2");
        par("F", c.fornecedor);
        par("M", c.material);
        return p;
    default:
        return {};
    }
}

PesquisaImportacao PesquisaVinculo(Vinculo tipo, const ContextoVinculo &c)
{
    PesquisaImportacao p;
    auto par = [&](const char *nome, const QVariant &v) { p.parametros.append({QLatin1String(nome), v}); };
    // A contract's titles still open: not settled and not tied to another incoming invoice.
    const QString abertos = QStringLiteral(
        "FROM erp_fin.titulo_pagar t\n"
        " WHERE t.data_baixa IS NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = t.sequencial_nota_entrada)");
    switch (tipo) {
    case Vinculo::OrdemCompra:
        p.sql = QStringLiteral(
            "SELECT left(o.ano_ordem_compra::text || '/' || o.numero_ordem_compra::text, 12) AS \"Ordem Compra\",\n"
            "       o.numero_ordem AS \"Documento\", o.data_emissao::date AS \"Data\", o.previsao_entrega::date AS \"Previsão Entrega\",\n"
            "       (current_date - o.previsao_entrega::date) AS \"Atraso\", o.valor_total AS \"Valor\",\n"
            "       (SELECT sum((i.quantidade - i.quantidade_recebida) * i.valor_unitario)::numeric(15,2) FROM erp_mat.item_compra i\n"
            "         WHERE i.numero_ordem_compra = o.numero_ordem_compra AND i.ano_ordem_compra = o.ano_ordem_compra)\n"
            "       AS \"Vr.Pendente\"\n"
            "  FROM erp_mat.ordem_compra o JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = o.codigo_fornecedor\n"
            " WHERE o.codigo_empresa = :E AND o.enviada = 1 AND o.aprovado = 'S' AND o.data_baixa IS NULL\n"
            "   AND EXISTS (SELECT 1 FROM erp_mat.item_compra i WHERE i.numero_ordem_compra = o.numero_ordem_compra\n"
            "                 AND i.ano_ordem_compra = o.ano_ordem_compra AND i.aprovado = 1 AND i.quantidade_recebida < i.quantidade)\n"
            "   AND (regexp_replace(f.cgc, '[^0-9A-Za-z]', '', 'g') = :CNPJ\n"
            "        OR regexp_replace(f.cgc_matriz, '[^0-9A-Za-z]', '', 'g') = :CNPJ\n"
            "        OR regexp_replace(f.cgc, '[^0-9A-Za-z]', '', 'g') IN (SELECT regexp_replace(x.cgc_matriz, '[^0-9A-Za-z]', '', 'g')\n"
            "             FROM erp_mat.fornecedor x WHERE regexp_replace(x.cgc, '[^0-9A-Za-z]', '', 'g') = :CNPJ)\n"
            "        OR regexp_replace(f.cgc_matriz, '[^0-9A-Za-z]', '', 'g') IN (SELECT regexp_replace(x.cgc_matriz, '[^0-9A-Za-z]', '', 'g')\n"
            "             FROM erp_mat.fornecedor x WHERE regexp_replace(x.cgc, '[^0-9A-Za-z]', '', 'g') = :CNPJ))\n"
            " ORDER BY o.ano_ordem_compra, o.numero_ordem_compra");
        par("E", c.empresa);
        par("CNPJ", c.cnpjEmitente);
        return p;
    case Vinculo::OrdemAnimais:
        // The document has no invoice yet: every order with a value is offered.
        p.sql = notaentrada::SqlOrdensCompraAnimais(false);
        p.colunaBusca = notaentrada::kBuscaOrdensCompraAnimais;
        return p;
    case Vinculo::Boletim:
        p.sql = QStringLiteral(
            "SELECT b.id_boletim_ocorrencia_dev AS \"Número\", b.data AS \"Data\", b.sequencial_pedido AS \"Pedido\",\n"
            "       CASE WHEN b.gera_recepcao_fisica = 1 THEN 'Sim' ELSE 'Não' END AS \"Efetuar Devolução Física\",\n"
            "       c.codigo_cliente AS \"Código\", c.razao_social AS \"Cliente\"\n"
            "  FROM erp_ven.boletim_ocorrencia_dev b JOIN erp_fin.cliente c ON c.codigo_cliente = b.codigo_cliente\n"
            " WHERE coalesce(b.nota_entrada, 0) = 0 AND coalesce(b.operacao, ' ') <> 'R' AND b.codigo_empresa = :E\n"
            "   AND (c.codigo_cliente = :CLIENTE OR c.cgc_matriz = :CNPJ)\n"
            " ORDER BY b.id_boletim_ocorrencia_dev");
        par("E", c.empresa);
        par("CLIENTE", c.cliente);
        par("CNPJ", c.cnpjCliente);
        p.colunaBusca = 6;
        return p;
    case Vinculo::Contrato:
        p.sql = QStringLiteral(
            "SELECT k.id_contrato AS \"Contrato\", k.descricao AS \"Descrição\", k.id_tipo_contrato AS \"Tipo\",\n"
            "       tc.descricao AS \"Descrição Tipo\", a.pendente AS \"Valor Pendente\"\n"
            "  FROM erp_fin.contrato k LEFT JOIN erp_fin.tipo_contrato tc ON tc.id_tipo_contrato = k.id_tipo_contrato\n"
            "  JOIN (SELECT t.id_contrato, sum(t.valor) AS pendente ") + abertos + QStringLiteral(" GROUP BY t.id_contrato) a\n"
            "    ON a.id_contrato = k.id_contrato AND a.pendente > 0\n"
            " WHERE k.codigo_fornecedor = :F ORDER BY k.id_contrato");
        par("F", c.fornecedor);
        return p;
    case Vinculo::Parcela:
        p.sql = QStringLiteral("SELECT t.sequencial_titulo_pagar AS \"Sequencial\", t.numero_titulo AS \"Número Título\",\n"
                               "       t.data_vencimento::date AS \"Data Vencimento\", t.valor AS \"Valor\"\n") +
                abertos + QStringLiteral("\n   AND t.id_contrato = :K ORDER BY t.data_vencimento DESC");
        par("K", c.contrato);
        return p;
    }
    return p;
}

}  // namespace erp::entrada::xml
