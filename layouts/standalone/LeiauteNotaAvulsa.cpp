#include "LeiauteNotaAvulsa.h"

#include "Celulas.h"
#include "Trabalho.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Extenso.h"
#include "Format.h"
#include "Rotinas.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace avulsa {

namespace {

using leiaute::Banco;
using leiaute::DesisteNoLimite;
using leiaute::Enviado;
using leiaute::LimiteExcedido;

// The listed stand-alone invoices with what every form prints of them. The CFOP and its
// description come from the invoice's taxation, else from its own lines. The *_cadastro columns:
// the customer as registered (no rural property; blank for a customer abroad).
const char *const kConsultaNotas = R"(SELECT n.sequencial_nota_saida, n.nota_saida, n.codigo_empresa, n.codigo_cliente, n.situacao, n.especie, n.serie,
       n.data_emissao, n.data_saida, n.total_produtos, n.valor_total, n.frete, n.despesas_acessorias,
       n.observacoes_corpo, n.observacoes_adicionais, n.quantidade_volumes, n.especie_volumes, n.marca,
       n.peso_bruto, n.peso_liquido, n.placa_veiculo, n.sequencial_categoria_pedido,
       e.razao_social AS razao_social_empresa, e.sif, cl.tipo_pessoa, n.sequencial_transportadora, cat.venda_orgao_publico,
       cl.razao_social AS razao_social_cliente, cl.nome_fantazia, concat(cl.endereco, ' ', cl.numero) AS endereco_cadastro,
       cl.bairro AS bairro_cadastro, cl.cidade AS cidade_cadastro,
       CASE WHEN cl.uf = 'EX' THEN '' ELSE cl.cgc END AS cgc_cadastro,
       CASE WHEN cl.uf = 'EX' THEN '' ELSE cl.inscricao_estadual END AS inscricao_cadastro,
       CASE WHEN cl.uf = 'EX' THEN '' ELSE cl.cep END AS cep_cadastro,
       CASE WHEN cl.uf = 'EX' THEN '' ELSE cl.uf END AS uf_cadastro,
       CASE WHEN n.tipo_frete = 'C' THEN '1' ELSE '2' END AS tipo_frete,
       to_char(localtimestamp, 'HH24:MI:SS') AS hora_saida,
       en.codigo_entidade || ' - ' || en.nome AS nome_cliente, en.nome AS nome_entidade,
       en.endereco || ' ' || en.numero AS endereco_entidade, en.bairro AS bairro_entidade,
       pr.descricao AS descricao_propriedade, pr.bairro AS bairro_propriedade,
       CASE WHEN n.id_propriedade_rural IS NULL THEN en.endereco || ' ' || en.numero
            ELSE pr.endereco || ' ' || pr.numero END AS endereco_cliente,
       CASE WHEN n.id_propriedade_rural IS NULL THEN en.bairro END AS bairro_cliente,
       CASE WHEN cfg.calculo_faturamento = 'METODO_C'
            THEN CASE WHEN en.uf = 'EX' THEN '' ELSE translate(en.cpf_cnpj, '.-/', '') END
            ELSE CASE WHEN cl.uf = 'EX' THEN '' ELSE cl.cgc END END AS cgc_cliente,
       CASE WHEN n.id_propriedade_rural IS NULL THEN CASE WHEN en.uf = 'EX' THEN '' ELSE en.rg_inscricao END
            ELSE pr.inscricao_produtor END AS inscricao_estadual_cliente,
       CASE WHEN en.uf = 'EX' THEN '' ELSE en.fone END AS fone_cliente,
       CASE WHEN n.id_propriedade_rural IS NULL THEN en.cidade ELSE ci.descricao END AS cidade_cliente,
       CASE WHEN n.id_propriedade_rural IS NULL THEN CASE WHEN en.uf = 'EX' THEN '' ELSE en.cep END
            ELSE pr.cep END AS cep_cliente,
       CASE WHEN n.id_propriedade_rural IS NULL THEN CASE WHEN en.uf = 'EX' THEN '' ELSE en.uf END
            ELSE ci.uf END AS uf_cliente,
       coalesce(t.razao_social, 'O PROPRIO') AS razao_social_transportadora,
       t.endereco || ' ' || t.numero AS endereco_transportadora, t.cidade AS cidade_transportadora,
       t.uf AS uf_transportadora, t.cgc AS cgc_transportadora, t.inscricao_estadual AS inscricao_estadual_transp,
       coalesce(erp_ven.codigo_natureza(n.sequencial_nota_saida),
                (SELECT string_agg(erp_ven.texto_cfop(x.c), '/' ORDER BY x.c)
                   FROM (SELECT DISTINCT i.codigo_natureza_operacao AS c FROM erp_mat.item_nota_servico i
                          WHERE i.sequencial_nota_saida = n.sequencial_nota_saida
                            AND i.codigo_natureza_operacao IS NOT NULL) x)) AS codigo_natureza_operacao,
       coalesce(erp_ven.descricao_natureza(n.sequencial_nota_saida),
                (SELECT string_agg(coalesce(erp_ven.descricao_cfop(x.c), ''), '/' ORDER BY x.c)
                   FROM (SELECT DISTINCT i.codigo_natureza_operacao AS c FROM erp_mat.item_nota_servico i
                          WHERE i.sequencial_nota_saida = n.sequencial_nota_saida
                            AND i.codigo_natureza_operacao IS NOT NULL) x)) AS descricao_natureza_operacao,
       erp_fis.base_icms(n.sequencial_nota_saida) AS base_icms,
       erp_fis.valor_icms(n.sequencial_nota_saida) AS imposto_icms,
       erp_fis.base_icms_substituicao(n.sequencial_nota_saida) AS base_icms_substituicao,
       erp_fis.valor_icms_substituicao(n.sequencial_nota_saida) AS valor_icms_substituicao,
       CASE WHEN erp_fis.valor_ipi(n.sequencial_nota_saida) = 0 THEN n.valor_ipi
            ELSE erp_fis.valor_ipi(n.sequencial_nota_saida) END AS valor_total_ipi
  FROM erp_mat.nota_saida n
  JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente
  JOIN erp_ven.entidade en ON en.id_entidade = cl.id_entidade
  JOIN erp_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido
  JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa
  CROSS JOIN (SELECT calculo_faturamento FROM erp.config_erp LIMIT 1) cfg
  LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = n.sequencial_transportadora
  LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = n.id_propriedade_rural
  LEFT JOIN erp_fin.cep cp ON cp.cep = pr.cep
  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade
 WHERE n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)
   AND n.origem = 'M'
 ORDER BY n.sequencial_nota_saida)";

}  // namespace

LeiauteNotaAvulsa::LeiauteNotaAvulsa(TRDprint &printer, const Modelo &m) : rd(printer), modelo(m) {}

LeiauteNotaAvulsa::~LeiauteNotaAvulsa() = default;

std::unique_ptr<LeiauteNotaAvulsa> LeiauteNotaAvulsa::Variante(qint64) { return nullptr; }

// ---- the run ---------------------------------------------------------------------------------

void LeiauteNotaAvulsa::Executa()
{
    {
        TQuery empresa;
        empresa.SQL.SetText(QStringLiteral("SELECT max(codigo_empresa) AS codigo_empresa FROM erp_mat.nota_saida "
                                           "WHERE sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"));
        empresa.Open();
        const qint64 codigo = empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        empresa.Close();
        if (std::unique_ptr<LeiauteNotaAvulsa> outro = Variante(codigo)) {
            outro->Executa();
            Abort();
        }
        for (const Repasse &r : modelo.repasses)
            if (r.empresa == codigo) {
                r.imprime(nullptr, &rd);
                Abort();
            }
    }
    Seleciona();
    rd.TamanhoQteLinhas = modelo.pagina.linhas;
    rd.TamanhoQteColunas = modelo.pagina.colunas;
    rd.TamanhoQteLPP = modelo.pagina.lpp;
    rd.FonteTamanhoPadrao = modelo.pagina.passo;
    rd.Abrir();
    if (!rd.Setup()) {
        rd.Abortar();
        nota.Close();
        return;  // the user gave up the printer: nothing printed, nothing written
    }
    // The numbers first, each drawing under the lock and in a transaction of its own: no lock is
    // held while the job is laid out, shown or printed.
    leiaute::NumeracaoFormulario numeracao;
    std::vector<Impressao> impressoes;
    try {
        impressoes = Numera(numeracao);
    } catch (...) {
        rd.Abortar();
        nota.Close();
        throw;
    }
    TTransactionScope transacao(Banco());
    try {
        std::size_t i = 0;
        for (nota.First(); !nota.Eof(); ++i) {
            linha = 0;
            corpo = 0;
            folha = 1;
            subtotal = 0;
            numero = impressoes[i].numero;
            ImprimeNota();
            if (impressoes[i].marca)
                Marca(impressoes[i]);
            nota.Next();
            if (!nota.Eof())
                rd.Novapagina();
        }
    } catch (const LimiteExcedido &) {
        DesisteNoLimite(rd, transacao, numeracao, [&] { nota.Close(); });
        Abort();
    } catch (...) {
        rd.Abortar();
        nota.Close();
        throw;
    }
    nota.Close();
    if (!Enviado(rd.Fechar())) {
        transacao.Rollback();
        numeracao.Devolve();
        return;
    }
    for (const Impressao &im : impressoes)
        if (im.marca)
            numeracao.Confirma(im.empresa, im.numero);
    transacao.Commit();
}

void LeiauteNotaAvulsa::Seleciona()
{
    nota.Close();
    nota.SQL.SetText(QString::fromLatin1(kConsultaNotas));
    nota.Open();
}

std::vector<LeiauteNotaAvulsa::Impressao> LeiauteNotaAvulsa::Numera(leiaute::NumeracaoFormulario &numeracao)
{
    // controla_formulario other than 0: every invoice keeps its own number. Whether an invoice is
    // printed already is read again under the lock: another run may have printed it since the
    // selection was read.
    const bool numera = modelo.numera && RetornaConfiguracao(QStringLiteral("controla_formulario")).toInt() == 0;
    std::vector<Impressao> r;
    std::vector<QString> descricoes;
    bool sorteia = false;
    for (nota.First(); !nota.Eof(); nota.Next()) {
        r.push_back({qint64(V("SEQUENCIAL_NOTA_SAIDA")), qint64(V("CODIGO_EMPRESA")), V("NOTA_SAIDA"), S("SITUACAO") != QLatin1String("I")});
        descricoes.push_back(QStringLiteral("A nota %1").arg(S("NOTA_SAIDA")));
        sorteia = sorteia || (numera && r.back().marca);
    }
    if (!sorteia)
        return r;
    numeracao.Sorteia([&] {
        TQuery atual;
        atual.SQL.SetText(QStringLiteral("SELECT situacao, nota_saida FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :nota"));
        for (std::size_t i = 0; i < r.size(); ++i) {
            Impressao &im = r[i];
            if (!im.marca)
                continue;
            atual.Close();
            atual.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(im.chave);
            atual.Open();
            if (atual.FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed() == QLatin1String("I")) {
                im.marca = false;  // printed by another run meanwhile: its number, nothing written
                im.numero = atual.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsFloat();
                continue;
            }
            im.numero = numeracao.Proximo(im.empresa, QStringLiteral("NS %1").arg(im.chave), true, PulaSeisZeros(), descricoes[i]);
        }
    });
    return r;
}

void LeiauteNotaAvulsa::Marca(const Impressao &im)
{
    auto executa = [&](const char *sql) {
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(sql));
        q.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(qint64(im.numero));
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(im.chave);
        q.ExecSQL();
    };
    executa("UPDATE erp_mat.nota_saida SET situacao = 'I', nota_saida = :nota "
            "WHERE sequencial_nota_saida = :sequencial_nota_saida");
    // The titles take the number before their instalment suffix ("1234-2" printed as 567: "567-2").
    executa("UPDATE erp_fin.titulo_receber t SET numero_titulo = CAST(:nota AS text) || "
            "CASE WHEN strpos(t.numero_titulo, '-') > 0 THEN substr(t.numero_titulo, strpos(t.numero_titulo, '-')) ELSE '' END "
            "FROM erp_fin.relacionamento_titulo_receber r "
            "WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND r.sequencial_nota_saida = :sequencial_nota_saida");
    // The company's last number moves when the job was sent (NumeracaoFormulario::Confirma).
}

void LeiauteNotaAvulsa::ConfereLimite() const
{
    if (corpo > modelo.limiteCorpo)
        throw LimiteExcedido{};
}

// ---- the family's steps ------------------------------------------------------------------------

void LeiauteNotaAvulsa::BandaItens(TQuery &itens, int antes, bool inteira)
{
    linha = antes;
    const char *segue = saida::Procura(modelo.celulas, "descricao_segue") ? "descricao_segue" : "item_descricao";
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++corpo;
        Poe("item_codigo", S(itens, "CODIGO_PRODUTO"), linha);
        QStringList pedacos;
        if (inteira)
            rd.Imp(linha, C("item_descricao").coluna, S(itens, "DESCRICAO"));
        else
            pedacos = Pedacos(Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString()), C("item_descricao").largura, 4);
        PoeItem(itens, linha, pedacos.value(0), {});
        for (int i = 1; i < pedacos.size(); ++i) {
            ++linha;
            ++corpo;
            Poe(segue, pedacos[i], linha);
        }
    }
    ++linha;
}

void LeiauteNotaAvulsa::BandaItens(bool unidadeDoItem, bool inteira)
{
    TQuery itens;
    AbreItens(itens, unidadeDoItem);
    BandaItens(itens, C("item_codigo").linha - 1, inteira);
}

void LeiauteNotaAvulsa::PoeItem(TQuery &itens, int l, const QString &descricao, const OpcoesItem &o)
{
    Poe("item_descricao", descricao, l);
    Poe("item_quantidade", M(o.mascaraQuantidade, V(itens, "QUANTIDADE")), l);
    Poe("item_peso", M(o.mascaraPeso, V(itens, "PESO")), l);
    PoeValoresItem(itens, l, o);
}

void LeiauteNotaAvulsa::PoeValoresItem(TQuery &itens, int l, const OpcoesItem &o)
{
    Poe("item_classificacao", S(itens, "CODIGO_CLASSIFICACAO").left(o.classificacao), l);
    Poe("item_st", S(itens, "CODIGO_SITUACAO_TRIBUTARIA"), l);
    Poe("item_unidade", S(itens, "CODIGO_UNIDADE_MEDIDA").left(3), l);
    Poe("item_unitario", M(o.mascaraUnitario, V(itens, "VALOR_UNITARIO")), l);
    Poe("item_total", M("###,###,##0.00", V(itens, "VALOR_TOTAL")), l);
    const auto taxa = [&](const char *campo, const char *mascara) {
        return o.taxaNula ? saida::Aliquota(itens.FieldByName(QString::fromLatin1(campo)), o.taxaNula) : M(mascara, V(itens, campo));
    };
    Poe("item_icms", taxa("ICMS", o.mascaraIcms), l);
    Poe("item_ipi", taxa("IPI", o.mascaraIpi), l);
    if (o.mascaraValorIpi)
        Poe("item_ipi_valor", M(o.mascaraValorIpi, V(itens, "IPI_VALOR")), l);
}

int LeiauteNotaAvulsa::ResumoIcmsTitulado(const char *titulo)
{
    const int linhas = ResumoIcms();
    if (linhas > 0)
        Poe("resumo_titulo", QString::fromLatin1(titulo));
    return linhas;
}

int LeiauteNotaAvulsa::Extenso(int primeira, int pecas)
{
    if (!saida::Procura(modelo.celulas, "extenso"))
        return 0;
    TExtenso extenso;
    extenso.SetValue(V("VALOR_TOTAL"));
    primeira = primeira ? primeira : C("extenso").linha;
    const QStringList pedacos = Pedacos(extenso.Text().toUpper(), C("extenso").largura, pecas ? pecas : C("extenso").linhas);
    for (int i = 0; i < pedacos.size(); ++i)
        Poe("extenso", RetiraCaracteresEspeciais(pedacos[i]), primeira + i);
    return int(pedacos.size());
}

void LeiauteNotaAvulsa::TextosCorpo(bool linhaAposFrete)
{
    auto poe = [this](std::string_view celula, const QString &pedaco) {
        Poe(celula, pedaco, linha);
        ++linha;
        ++corpo;
    };
    for (const QString &p : Pedacos(JuntaLinhas(S("OBSERVACOES_CORPO")), C("obs_corpo").largura, 2))
        poe("obs_corpo", p);
    const bool segue = saida::Procura(modelo.celulas, "obs_icms_segue") != nullptr;
    TQuery observacoes;
    AbreObservacoesIcms(observacoes);
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
        const QStringList pedacos = Pedacos(JuntaLinhas(S(observacoes, "OBSERVACAO")), C("obs_icms").largura, 3);
        for (int i = 0; i < pedacos.size(); ++i)
            poe(i > 0 && segue ? "obs_icms_segue" : "obs_icms", pedacos[i]);
    }
    if (corpo < modelo.linhaEmBrancoAte)
        ++linha;
    // A form without the freight text's cell neither prints nor counts it.
    if (const QString frete = TextoFrete(); !frete.isEmpty() && saida::Procura(modelo.celulas, "frete_texto")) {
        ++corpo;
        Poe("frete_texto", frete, linha);
        if (linhaAposFrete)
            ++linha;
    }
    ConfereLimite();
}

int LeiauteNotaAvulsa::ResumoIcms(int primeira)
{
    TQuery tributacao;
    AbreTributacao(tributacao);
    const int inicio = primeira ? primeira : C("resumo_cfop").linha;
    int l = inicio;
    for (tributacao.First(); !tributacao.Eof(); tributacao.Next(), ++l) {
        Poe("resumo_cfop", S(tributacao, "CODIGO_NATUREZA_OPERACAO"), l);
        Poe("resumo_base", M("#,###,##0.00", V(tributacao, "BASE_CALCULO")), l);
        Poe("resumo_obs", CompletaDireita(S(tributacao, "OBSERVACAO"), 22), l);
        Poe("resumo_icms", M("#,###,##0.00", V(tributacao, "IMPOSTO_DEBITADO")), l);
        Poe("resumo_aliquota", M("##0.00", V(tributacao, "ALIQUOTA")), l);
    }
    return l - inicio;
}

void LeiauteNotaAvulsa::ListaClassificacoes(int maximo, int primeira)
{
    static constexpr const char *kCelulas[] = {"classificacao1", "classificacao2", "classificacao3", "classificacao4"};
    int porLinha = 1;
    while (porLinha < 4 && saida::Procura(modelo.celulas, kCelulas[porLinha]))
        ++porLinha;
    TQuery classificacoes;
    AbreClassificacoes(classificacoes);
    const int inicio = primeira ? primeira : C("classificacao1").linha;
    int n = 0;
    for (classificacoes.First(); !classificacoes.Eof() && n < maximo; classificacoes.Next(), ++n)
        Poe(kCelulas[n % porLinha], S(classificacoes, "CODIGO_CLASSIFICACAO") + QLatin1Char('-') + S(classificacoes, "CLASSIFICACAO_FISCAL"),
            inicio + n / porLinha);
}

void LeiauteNotaAvulsa::TitulosNumerados()
{
    TQuery titulos;
    AbreTitulos(titulos);
    TitulosNumerados(titulos);
}

void LeiauteNotaAvulsa::TitulosNumerados(TQuery &titulos)
{
    int n = 0;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const std::string vaga = std::to_string(++n);
        if (!Tem("titulo_numero" + vaga) && !Tem("titulo_valor" + vaga))
            break;
        Poe("titulo_numero" + vaga, S(titulos, "NUMERO_TITULO"));
        Poe("titulo_vencimento" + vaga, D(titulos, "DATA_VENCIMENTO"));
        Poe("titulo_valor" + vaga, M("###,###,##0.00", V(titulos, "VALOR")));
    }
}

void LeiauteNotaAvulsa::TitulosPorLinha(int vagas)
{
    std::vector<std::string> v;
    for (int i = 1; i <= vagas; ++i)
        v.push_back(std::to_string(i));
    TitulosPorLinha(v, 0, 0);
}

void LeiauteNotaAvulsa::TitulosPorLinha(std::initializer_list<const char *> vagas, int primeira, int maximo)
{
    TitulosPorLinha(std::vector<std::string>(vagas.begin(), vagas.end()), primeira, maximo);
}

void LeiauteNotaAvulsa::TitulosPorLinha(const std::vector<std::string> &v, int primeira, int maximo)
{
    TQuery titulos;
    AbreTitulos(titulos);
    const Celula &c = C("titulo_valor" + v.front());
    primeira = primeira ? primeira : c.linha;
    std::size_t n = v.size() * std::size_t(std::max(0, c.linha + c.linhas - primeira));
    if (maximo > 0)
        n = std::min(n, std::size_t(maximo));
    for (std::size_t i = 0; !titulos.Eof() && i < n; titulos.Next(), ++i) {
        const std::string &vaga = v[i % v.size()];
        const int l = primeira + int(i / v.size());
        Poe("titulo_numero" + vaga, S(titulos, "NUMERO_TITULO"), l);
        Poe("titulo_vencimento" + vaga, D(titulos, "DATA_VENCIMENTO"), l);
        Poe("titulo_valor" + vaga, M("###,###,##0.00", V(titulos, "VALOR")), l);
    }
}

void LeiauteNotaAvulsa::PoeProdutor(bool todaEmpresa, const Produtora &outra)
{
    const qint64 empresa = qint64(V("CODIGO_EMPRESA"));
    if (!todaEmpresa && (empresa == 15 || S("SIF").isEmpty()))
        return;
    const QString nome = outra.nome && empresa == outra.empresa ? QString::fromLatin1(outra.nome)
                         : todaEmpresa                          ? S("RAZAO_SOCIAL_EMPRESA")
                                                                : Produtor(empresa, S("RAZAO_SOCIAL_EMPRESA"));
    Poe("produtor", QStringLiteral("MERCADORIA PRODUZIDA POR ") + nome + QStringLiteral(" SIF ") + S("SIF"));
}

int LeiauteNotaAvulsa::PoeAdicionais(int pecas, int primeira, int quintaAte)
{
    return PoeAdicionais({.pecas = pecas, .primeira = primeira, .quintaAte = quintaAte});
}

void LeiauteNotaAvulsa::ListasDoPe(int pecasAdicionais)
{
    const int resumo = std::max(C("resumo_cfop").linha, C("adicionais").linha + PoeAdicionais(pecasAdicionais));
    const Celula &classificacao = C("classificacao1");
    const int classificacoes = std::max(classificacao.linha, resumo + ResumoIcms(resumo));
    ListaClassificacoes(classificacao.linha + classificacao.linhas - classificacoes, classificacoes);
}

void LeiauteNotaAvulsa::Canhoto(const OpcoesCanhoto &o)
{
    Poe("canhoto_cliente", QString::fromUtf8(o.cliente) + S("NOME_CLIENTE"));
    Poe("canhoto_valor", QString::fromUtf8(o.valor) + M(o.mascara, V("VALOR_TOTAL")));
    Poe("canhoto_emissao", D("DATA_EMISSAO"));
    Poe("canhoto_numero", M("000000", numero));
}

int LeiauteNotaAvulsa::LinhaNaBanda(int ultima)
{
    if (linha > ultima) {
        FechaFolha();
        rd.Novapagina();
        ++folha;
        linha = AbreFolha();
    }
    return linha++;
}

void LeiauteNotaAvulsa::ItensNaBanda(TQuery &itens, int largura, int pecas, const OpcoesItem &opcoes)
{
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const int l = LinhaNaBanda(Ultima());
        const QString descricao = Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        const bool texto = opcoes.textoAlem && (V(itens, "QUANTIDADE") == 0 || S(itens, "TIPO") != QLatin1String("P") ||
                                                descricao.size() > opcoes.textoAlem);
        const QStringList pedacos = Pedacos(descricao, texto ? C("item_texto").largura : largura, pecas);
        if (texto) {
            Poe("item_codigo", S(itens, "CODIGO_PRODUTO"), l);
            Poe("item_texto", pedacos.value(0), l);
        } else {
            LinhaItem(itens, l, pedacos.value(0), opcoes);
            subtotal += V(itens, "VALOR_TOTAL");
        }
        for (int i = 1; i < pedacos.size(); ++i)
            Poe(texto ? "item_texto" : "item_descricao", pedacos[i], LinhaNaBanda(Ultima()));
    }
}

void LeiauteNotaAvulsa::ItensDaNotaNaBanda(int largura, int pecas, const OpcoesItem &opcoes, bool porCodigo)
{
    TQuery itens;
    AbreItens(itens, true, porCodigo);
    linha = C("item_codigo").linha;
    ItensNaBanda(itens, largura, pecas, opcoes);
}

void LeiauteNotaAvulsa::LinhaItem(TQuery &itens, int l, const QString &descricao, const OpcoesItem &opcoes)
{
    Poe("item_codigo", S(itens, "CODIGO_PRODUTO"), l);
    PoeItem(itens, l, descricao, opcoes);
}

int LeiauteNotaAvulsa::Ultima() const
{
    if (!modelo.continua || !modelo.continua->ultima)
        return linha;
    return folha > 1 && modelo.continua->ultimaSeguinte ? modelo.continua->ultimaSeguinte : modelo.continua->ultima;
}

void LeiauteNotaAvulsa::FechaFolha()
{
    if (!modelo.continua)
        return;
    const Continua &c = *modelo.continua;
    Poe("transporte", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", subtotal), linha + c.saida);
    Asteriscos(c.mascaras);
    if (c.numeroCanhoto)
        Poe("numero_canhoto", M("000000", numero));
    RodapeFolha();
}

int LeiauteNotaAvulsa::AbreFolha()
{
    if (!modelo.continua)
        return linha;
    const Continua &c = *modelo.continua;
    CabecalhoFolha();
    const int primeira = c.primeira ? c.primeira : C("item_codigo").linha;
    if (subtotal > 0 || (c.entradaNegativa && subtotal < 0)) {
        Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE .....  ") + M("###,###,##0.00", subtotal));
        return c.aposEntrada ? c.aposEntrada : primeira;
    }
    return primeira;
}

void LeiauteNotaAvulsa::Asteriscos(std::span<const saida::Mascara> mascaras)
{
    for (const saida::Mascara &m : mascaras)
        rd.Imp(m.linha, m.coluna, QString::fromLatin1(m.texto.data(), qsizetype(m.texto.size())));
}

// ---- goods and services ------------------------------------------------------------------------

LeiauteMercadoriasServicos::LeiauteMercadoriasServicos(TRDprint &printer, const Modelo &m) : LeiauteNotaAvulsa(printer, m) {}

LeiauteMercadoriasServicos::LeiauteMercadoriasServicos(TRDprint &printer, const Modelo &m, const Areas &a)
    : LeiauteNotaAvulsa(printer, m), areas(a)
{
}

void LeiauteMercadoriasServicos::CorpoDoCurso(const Curso &)
{
    Bandas(areas.linhasObservacao);
    ObservacoesNaArea("obs_corpo", areas.observacoesApos < 0 ? 0 : linha + areas.observacoesApos, areas.pecasCorpo, areas.pecasIcms,
                      areas.celulaIcms);
    if (TemServicos())
        TotaisServicos();
    Poe("total_mercadorias", M("###,###,##0.00", subtotal));
    if (areas.numeroCanhoto)  // as on the closed sheets' stubs
        Poe("numero_canhoto", M("000000", numero));
}

void LeiauteMercadoriasServicos::TotaisServicos()
{
    TQuery q;
    AbreDaNota(q, QStringLiteral(
        "SELECT (SELECT sum(valor_total) FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = :nota AND tipo = 'S') AS servicos, "
        "(SELECT max(iss) FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = :nota AND tipo = 'S') AS aliquota, "
        "(SELECT coalesce(sum(imposto_debitado), 0) FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = :nota "
        "AND tipo_imposto = 11) AS iss"));
    Poe("aliquota_iss", M("#0.0", V(q, "ALIQUOTA")));
    Poe("valor_iss", M("###,###,##0.00", V(q, "ISS")));
    Poe("total_servicos", M("###,###,##0.00", V(q, "SERVICOS")));
}

QString LeiauteMercadoriasServicos::ConsultaArea(char tipo) const
{
    if (tipo == 'S')
        return QStringLiteral("SELECT descricao, valor_total, irrf, "
                              "CASE WHEN codigo_unidade_medida = '0' THEN 0 ELSE quantidade END AS quantidade, "
                              "CASE WHEN codigo_unidade_medida <> '0' THEN valor_unitario ELSE 0 END AS valor_unitario "
                              "FROM erp_mat.item_nota_servico "
                              "WHERE sequencial_nota_saida = :nota AND tipo = 'S' ORDER BY sequencial_item_nota_servico");
    return QStringLiteral(
        "SELECT ns.codigo_produto, ns.descricao, CASE WHEN ns.codigo_unidade_medida = '0' THEN 0 ELSE ns.quantidade END AS quantidade, "
        "ns.peso, CASE WHEN ns.codigo_unidade_medida <> '0' THEN ns.valor_unitario ELSE 0 END AS valor_unitario, ns.valor_total, "
        "ns.icms, ns.ipi, ns.codigo_situacao_tributaria, ns.codigo_unidade_medida, cf.codigo_classificacao, "
        "CASE WHEN ns.codigo_natureza_operacao = trunc(ns.codigo_natureza_operacao) "
        "     THEN to_char(ns.codigo_natureza_operacao, 'FM9999') ELSE to_char(ns.codigo_natureza_operacao, 'FM9999.9') END AS cfop_item "
        "FROM erp_mat.item_nota_servico ns "
        "LEFT JOIN erp_ven.produto p ON p.codigo_produto = CAST(ns.codigo_produto AS varchar) "
        "LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal "
        "WHERE ns.sequencial_nota_saida = :nota AND ns.tipo = 'P' ORDER BY ns.sequencial_item_nota_servico");
}

void LeiauteMercadoriasServicos::Bandas(bool linhasObservacao)
{
    AbreDaNota(mercadorias, ConsultaArea('P'));
    AbreDaNota(servicos, ConsultaArea('S'));
    QStringList observacoes;
    if (linhasObservacao) {
        TQuery q;
        AbreObservacoesIcms(q);
        for (q.First(); !q.Eof(); q.Next())
            observacoes << S(q, "OBSERVACAO");
    }
    // The lines the goods are expected to take, and the services' further pieces.
    const int largura = C("item_descricao").largura;
    const auto pecas = [largura](qsizetype n, int teto) { return n > largura ? std::min<int>(int((n + largura - 1) / largura), teto) : 0; };
    estimativa = 0;
    mercadoriasTotal = 0;
    for (mercadorias.First(); !mercadorias.Eof(); mercadorias.Next(), ++mercadoriasTotal)
        estimativa += 1 + pecas(mercadorias.FieldByName(QStringLiteral("DESCRICAO"))->AsString().size(), 4);
    for (const QString &o : observacoes)
        estimativa += 1 + pecas(o.size(), 4);
    mercadoriasTotal += int(observacoes.size());
    servicos_ = 0;
    for (servicos.First(); !servicos.Eof(); servicos.Next(), ++servicos_)
        estimativa += pecas(servicos.FieldByName(QStringLiteral("DESCRICAO"))->AsString().size(), 1 << 20);
    restantes = servicos_;
    mercadorias.First();
    servicos.First();
    proxima = 0;
    linha = LinhaMercadorias(true);
    linhaServico = C("servico").linha;
    naFolha = 0;
    subtotalServicos = retido = 0;
    pendente.clear();
    while (HaMercadorias() || !servicos.Eof()) {
        // The last goods row waits for the services while more than twelve are to come, unless
        // the services cannot go first (the goods area not full; by `esperaSempre` they go now).
        bool moveu = false;
        if (HaMercadorias() && (estimativa > 1 || restantes <= 12 || (!areas.esperaSempre && naFolha < areas.cheia))) {
            if (proxima < int(mercadorias.RecordCount())) {
                Mercadoria();
                mercadorias.Next();
            }  // else an observation row: its line, nothing on it
            ++proxima;
            ++linha;
            --estimativa;
            moveu = true;
        }
        ImprimeItens(!moveu);
    }
}

void LeiauteMercadoriasServicos::Mercadoria()
{
    subtotal += V(mercadorias, "VALOR_TOTAL");
    if (S(mercadorias, "TIPO") == QLatin1String("D")) {
        if (!TemServicos())  // else the services area prints the discounts
            Desconto(mercadorias, "desconto", linha, -1);
        return;
    }
    TField *codigo = mercadorias.FieldByName(QStringLiteral("CODIGO_PRODUTO"));
    if (!areas.mascaraCodigo)
        Poe("item_codigo", S(mercadorias, "CODIGO_PRODUTO"), linha);
    else if (!codigo->IsNull())
        Poe("item_codigo", M(areas.mascaraCodigo, codigo->AsFloat()), linha);
    Poe("item_cfop", S(mercadorias, "CFOP_ITEM"), linha);
    const QString descricao = Descricao(mercadorias.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    PoeItem(mercadorias, linha, Limpa(descricao.left(C("item_descricao").largura)), areas.item);
    ++naFolha;
    // The further pieces in descricao_segue, else in item_descricao.
    const std::string_view segue = Tem("descricao_segue") ? "descricao_segue" : "item_descricao";
    for (int i = 0, de = C("item_descricao").largura; i < areas.pecasSeguintes && de < descricao.size(); ++i, de += C(segue).largura) {
        ++linha;
        ++naFolha;
        ImprimeItens();
        Poe(segue, Limpa(descricao.mid(de, C(segue).largura)), linha);
    }
}

void LeiauteMercadoriasServicos::Desconto(TQuery &q, const std::string &celula, int l, qsizetype largura)
{
    Poe(celula, RetiraAcentos(JuntaLinhas(S(q, "DESCRICAO")).left(largura)), l);
    Poe(celula + "_percentual", M("##0.00%", V(q, "VALOR_UNITARIO")), l);
    Poe(celula + "_valor", M("###,###,##0.00", V(q, "VALOR_TOTAL")), l);
}

QString LeiauteMercadoriasServicos::Limpa(const QString &texto) const { return areas.semAcentos ? RetiraAcentos(texto) : texto; }

void LeiauteMercadoriasServicos::ImprimeItens(bool forca)
{
    if (HaMercadorias() && naFolha < areas.cheia && !forca)
        return;
    const int largura = C("servico").largura;
    for (int passo = 0; !servicos.Eof() && passo < areas.passo;) {
        if (HaMercadorias() && restantes == 1)
            break;
        ++passo;
        if (S(servicos, "TIPO") == QLatin1String("D")) {
            Desconto(servicos, "servico_desconto", linhaServico + 1, 36);
            servicos.Next();
            ++linhaServico;
            --restantes;
            continue;
        }
        if (pendente.isEmpty()) {
            subtotalServicos += V(servicos, "VALOR_TOTAL");
            retido += V(servicos, "IRRF") / 100 * V(servicos, "VALOR_TOTAL");
            pendente = Descricao(servicos.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            Poe("servico_quantidade", M("00#.###", V(servicos, "QUANTIDADE")), linhaServico);
            Poe("servico_unitario", M(areas.mascaraUnitarioServico, V(servicos, "VALOR_UNITARIO")), linhaServico);
            Poe("servico_total", M("###,###,##0.00", V(servicos, "VALOR_TOTAL")), linhaServico);
        }
        Poe("servico", Limpa(pendente.left(largura)), linhaServico);
        pendente.remove(0, largura);
        if (pendente.size() > 1) {
            if (passo == areas.passo && !areas.porLinha)
                break;
            ++linhaServico;
            ++passo;
            Poe("servico", RetiraAcentos(pendente.left(largura)), linhaServico);
            pendente.remove(0, largura);
        }
        // A service's withheld income tax once, below the end of its text (forms with its cell).
        if (pendente.isEmpty()) {
            if (V(servicos, "IRRF") > 0 && Tem("servico_irrf"))
                Poe("servico_irrf", Retido(V(servicos, "IRRF"), retido), ++linhaServico);
            servicos.Next();
            if (!areas.porLinha)
                --restantes;
        }
        ++linhaServico;
        if (areas.porLinha)
            --restantes;
    }
    PassoFeito();
    if (!HaMercadorias() && servicos.Eof() && pendente.isEmpty())
        return;
    TrocaFolha();
}

int LeiauteMercadoriasServicos::LinhaMercadorias(bool primeira) const
{
    return primeira && areas.primeiraMercadoria ? areas.primeiraMercadoria : C("item_codigo").linha;
}

QString LeiauteMercadoriasServicos::Retido(double irrf, double retido) const
{
    return QStringLiteral("Imposto de Renda Retido na Fonte ") +
           (areas.retidoComAliquota ? M("#0", irrf) + QStringLiteral("% : ") : QString()) + M("###,###,##0.00", retido);
}

void LeiauteMercadoriasServicos::FechaFolhaServicos()
{
    Asteriscos(areas.mascaras);
    if (TemServicos())
        Asteriscos(areas.mascarasServicos);
    if (areas.numeroCanhoto)
        Poe("numero_canhoto", M("000000", numero));
    if (areas.numeroPe)
        Poe(areas.numeroPe, saida::SeisUltimosDigitos(numero));
}

void LeiauteMercadoriasServicos::TrocaFolha()
{
    if (subtotal > 0)
        Poe("transporte", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", subtotal), linha);
    if (subtotalServicos > 0)
        Poe("transporte_servico", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", subtotalServicos), linhaServico);
    FechaFolhaServicos();
    rd.Novapagina();
    ++folha;
    Cabecalho();
    linha = LinhaMercadorias(false);
    linhaServico = C("servico").linha;
    naFolha = 0;
    if (subtotal > 0) {
        Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE ..... ") + M("###,###,##0.00", subtotal), linha++);
        naFolha = 1;
    }
    if (subtotalServicos > 0)
        Poe("transporte_servico_entrada", QStringLiteral("DE TRANSPORTE ..... ") + M("###,###,##0.00", subtotalServicos), linhaServico++);
}

// ---- forms that go on over further sheets ------------------------------------------------------

LeiauteContinuo::LeiauteContinuo(TRDprint &printer, const Modelo &m, std::span<const saida::Mascara> ms)
    : LeiauteNotaAvulsa(printer, m), mascaras(ms)
{
}

void LeiauteContinuo::Cabecalho()
{
    PoeCabecalho();
    Poe("numero_canhoto", M("000000", numero));
}

void LeiauteContinuo::Corpo(const OpcoesItem &opcoes)
{
    const Celula &banda = C("item_codigo");
    const int ultima = banda.linha + banda.linhas - 1;
    linha = banda.linha;
    TQuery itens;
    AbreItens(itens);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const QString descricao = Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        const int largura = C("item_descricao").largura;
        const QStringList pedacos = Pedacos(descricao, largura, int(descricao.size() / largura) + 1);
        const int l = LinhaNaBanda(ultima);
        Poe("item_codigo", S(itens, "CODIGO_PRODUTO"), l);
        PoeItem(itens, l, pedacos.value(0), opcoes);
        subtotal += V(itens, "VALOR_TOTAL");
        for (int i = 1; i < pedacos.size(); ++i)
            Poe("item_descricao", pedacos[i], LinhaNaBanda(ultima));
    }
    const auto texto = [&](std::string_view celula, const QString &t) {
        if (!saida::Procura(modelo.celulas, celula))
            return;
        const int largura = C(celula).largura;
        for (const QString &p : Pedacos(JuntaLinhas(t), largura, int(t.size() / largura) + 1))
            Poe(celula, p, LinhaNaBanda(ultima));
    };
    texto("obs_corpo", S("OBSERVACOES_CORPO"));
    TQuery observacoes;
    AbreObservacoesIcms(observacoes);
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next())
        texto("obs_icms", S(observacoes, "OBSERVACAO"));
    texto("frete_texto", TextoFrete());
}

void LeiauteContinuo::FechaFolha()
{
    Poe("transporte", QStringLiteral("A TRANSPORTAR....           ") + M("##,###,##0.00", subtotal), linha);
    Asteriscos(mascaras);
}

int LeiauteContinuo::AbreFolha()
{
    Cabecalho();
    const int primeira = C("item_codigo").linha;
    Poe("transporte", QStringLiteral("DE TRANSPORTE....           ") + M("##,###,##0.00", subtotal), primeira);
    return primeira + 1;
}

// ---- queries of an invoice ---------------------------------------------------------------------

void LeiauteNotaAvulsa::AbreDaNota(TQuery &q, const QString &sql)
{
    q.Close();
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("nota"))->SetAsLargeInt(qint64(V("SEQUENCIAL_NOTA_SAIDA")));
    q.Open();
}

void LeiauteNotaAvulsa::PoeLinhas(std::string_view nome, const QStringList &pecas)
{
    for (int i = 0; i < pecas.size(); ++i)
        Poe(nome, pecas[i], C(nome).linha + i);
}

void LeiauteNotaAvulsa::ObservacaoCorpo(bool limpa)
{
    const QString texto = JuntaLinhas(S("OBSERVACOES_CORPO"));
    PoeLinhas("obs_corpo", Pedacos(limpa ? RetiraAcentos(texto) : texto, C("obs_corpo").largura, C("obs_corpo").linhas));
}

double LeiauteNotaAvulsa::SomaDaNota(const char *sql)
{
    TQuery q;
    AbreDaNota(q, QString::fromLatin1(sql));
    return V(q, "V");
}

void LeiauteNotaAvulsa::AbreItens(TQuery &q, bool unidadeDoItem, bool porCodigo)
{
    AbreDaNota(q, QString::fromLatin1(
        "SELECT ns.codigo_produto, ns.descricao, ns.tipo, "
        "CASE WHEN ns.codigo_unidade_medida = '0' THEN 0 ELSE ns.quantidade END AS quantidade, ns.peso, "
        "CASE WHEN ns.codigo_unidade_medida <> '0' THEN ns.valor_unitario ELSE 0 END AS valor_unitario, "
        "ns.valor_total, ns.inss, ns.irrf, ns.ipi, ns.ipi_valor, ns.icms, ns.codigo_situacao_tributaria, "
        "%1 AS codigo_unidade_medida, "
        "cf.codigo_classificacao "
        "FROM erp_mat.item_nota_servico ns "
        "LEFT JOIN erp_ven.produto p ON p.codigo_produto = CAST(ns.codigo_produto AS varchar) "
        "LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal "
        "WHERE ns.sequencial_nota_saida = :nota ORDER BY %2ns.sequencial_item_nota_servico")
                      .arg(unidadeDoItem ? QLatin1String("ns.codigo_unidade_medida")
                                         : QLatin1String("coalesce(p.codigo_unidade_peso, ns.codigo_unidade_medida)"),
                           porCodigo ? QLatin1String("ns.codigo_produto, ") : QLatin1String()));
}

void LeiauteNotaAvulsa::AbreTitulos(TQuery &q)
{
    AbreDaNota(q, QStringLiteral(
        "SELECT CASE WHEN c.impressao_vencimento_fat = 'O' THEN t.data_vencimento_original ELSE t.data_vencimento END "
        "AS data_vencimento, t.valor, t.numero_titulo "
        "FROM erp_fin.relacionamento_titulo_receber r "
        "JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber "
        "JOIN erp_fin.especie_titulo esp ON esp.sequencial_especie_titulo = t.sequencial_especie_titulo "
        "CROSS JOIN (SELECT impressao_vencimento_fat FROM erp.config_erp LIMIT 1) c "
        "WHERE r.sequencial_nota_saida = :nota ORDER BY t.data_vencimento, t.numero_titulo"));
}

const char *const LeiauteNotaAvulsa::kItensGrupoIcms =
    " FROM erp_mat.nota_saida n "
    "JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente "
    "JOIN erp_mat.estado uf ON uf.uf = cl.uf "
    "JOIN erp_mat.item_nota_servico i ON i.sequencial_nota_saida = n.sequencial_nota_saida "
    "JOIN erp_ven.produto p ON p.codigo_produto = CAST(i.codigo_produto AS varchar) "
    "JOIN erp_ven.item_grupo_icms g ON g.sequencial_grupo_icms = p.sequencial_grupo_icms "
    " AND g.sequencial_categoria_pedido = n.sequencial_categoria_pedido "
    " AND g.codigo_regiao_uf = uf.codigo_regiao_uf "
    " AND g.codigo_situacao_tributaria = i.codigo_situacao_tributaria ";

void LeiauteNotaAvulsa::AbreObservacoesIcms(TQuery &q, bool regimeRicms)
{
    AbreDaNota(q, (QLatin1String("SELECT DISTINCT g.observacao") + QLatin1String(kItensGrupoIcms) +
                   QLatin1String("WHERE n.sequencial_nota_saida = :nota AND rtrim(g.observacao) <> '' %1ORDER BY g.observacao"))
                      .arg(regimeRicms ? QLatin1String("AND ((g.regime_ricms_decreto_49113 = 1 AND cl.regime_ricms_decreto_49113 = 1) "
                                                       "OR g.regime_ricms_decreto_49113 = 0) ")
                                       : QLatin1String()));
}

void LeiauteNotaAvulsa::AbreTributacao(TQuery &q)
{
    AbreDaNota(q, QStringLiteral(
        "SELECT DISTINCT codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, "
        "substr(observacao, 1, 20) AS observacao FROM erp_fis.tributacao_saida "
        "WHERE sequencial_nota_saida = :nota AND tipo_imposto = 1 AND tipo_tributacao = 1 "
        "ORDER BY codigo_natureza_operacao, aliquota"));
}

// Items without a product or a classification have none to list (no "-" alone).
void LeiauteNotaAvulsa::AbreClassificacoes(TQuery &q)
{
    AbreDaNota(q, QStringLiteral(
        "SELECT DISTINCT cf.codigo_classificacao, cf.codigo_ncm AS classificacao_fiscal "
        "FROM erp_mat.item_nota_servico ns "
        "LEFT JOIN erp_ven.produto p ON p.codigo_produto = CAST(ns.codigo_produto AS varchar) "
        "JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal "
        "WHERE ns.sequencial_nota_saida = :nota ORDER BY 1, 2"));
}

// ---- text rules ------------------------------------------------------------------------------

QString LeiauteNotaAvulsa::AlinhaDireita(const QString &texto, int largura) { return saida::AlinhaDireita(texto, largura); }

QStringList LeiauteNotaAvulsa::Pedacos(const QString &texto, int largura, int pecas) { return saida::Pedacos(texto, largura, pecas); }

QString LeiauteNotaAvulsa::Descricao(const QString &texto) { return JuntaLinhas(RetiraCaracteresEspeciais(texto)); }

QString LeiauteNotaAvulsa::Documento(const QString &tipoPessoa, const QString &d)
{
    return tipoPessoa == QLatin1String("E") ? QStringLiteral("00.000.000/0000-00") : saida::DocumentoPorTipo(tipoPessoa, d);
}

QString LeiauteNotaAvulsa::Cfop(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c.isEmpty() ? QString() : c.left(1) + QLatin1Char('.') + c.mid(1, 15);
}

QString LeiauteNotaAvulsa::Produtor(qint64 empresa, const QString &razaoSocial)
{
    if (empresa == 2)
        return QStringLiteral("FRIGORIFICO FESCALDO S/A");
    if (empresa == 6)
        return QStringLiteral("IND. COM. ALIM. DREMONTE LTDA");
    return razaoSocial;
}

QString LeiauteNotaAvulsa::DocumentoCliente() const { return Documento(S("TIPO_PESSOA"), S("CGC_CLIENTE")); }

QString LeiauteNotaAvulsa::InscricaoCliente() const
{
    return S("TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO") : S("INSCRICAO_ESTADUAL_CLIENTE");
}

QString LeiauteNotaAvulsa::DocumentoCnpjCpf() const
{
    return Documento(S("TIPO_PESSOA") == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F"), S("CGC_CLIENTE"));
}

QString LeiauteNotaAvulsa::InscricaoFormatada() const
{
    TQuery ie;
    ie.SQL.SetText(QStringLiteral("SELECT erp.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf) AS inscricao"));
    ie.ParamByName(QStringLiteral("inscricao"))->SetAsString(S("INSCRICAO_ESTADUAL_CLIENTE"));
    ie.ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(S("TIPO_PESSOA"));
    ie.ParamByName(QStringLiteral("uf"))->SetAsString(S("UF_CLIENTE"));
    ie.Open();
    return S(ie, "INSCRICAO");
}

QString LeiauteNotaAvulsa::TextoFrete() const
{
    if (S("TIPO_FRETE") != QLatin1String("1") || V("FRETE") <= 0)
        return {};
    return QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
           M("#,###,##0.00", V("FRETE"));
}

void LeiauteNotaAvulsa::PoeCabecalho(bool horaSaida)
{
    Poe("xx", QStringLiteral("XX"));
    Poe("numero", M("000000", numero));
    Poe("numero_texto", saida::SeisUltimosDigitos(numero));
    Poe("natureza", S("DESCRICAO_NATUREZA_OPERACAO").left(40));
    Poe("cfop", Cfop(S("CODIGO_NATUREZA_OPERACAO")));
    Poe("cfop_codigo", S("CODIGO_NATUREZA_OPERACAO"));
    Poe("razao_cliente", S("RAZAO_SOCIAL_CLIENTE"));
    if (modelo.curso && modelo.curso->clienteCadastrado) {
        Poe("cnpj", saida::DocumentoPorTipo(S("TIPO_PESSOA"), S("CGC_CADASTRO")));
        PoeCliente(kDadosCadastro);
    } else {
        Poe("cnpj", DocumentoCliente());
        PoeCliente();
        Poe("ie", InscricaoCliente());
    }
    if (horaSaida)
        Poe("hora", S("HORA_SAIDA"));
    Poe("hora_estacao", DateTimeToQDateTime(Now()).toString(QStringLiteral("hh:mm:ss")));
    Poe("numero_texto_pe", saida::SeisUltimosDigitos(numero));
    // A paper whose every sheet repeats at its foot the customer's trade name, the plate and the number.
    Poe("rodape_fantasia", S("NOME_FANTAZIA"));
    Poe("rodape_placa", S("PLACA_VEICULO"));
    Poe("rodape_numero", M("000000", numero));
}

void LeiauteNotaAvulsa::PoeCliente()
{
    Poe("cliente", S("NOME_CLIENTE"));
    PoeCliente(saida::kDadosCliente);
}

void LeiauteNotaAvulsa::PoeCliente(std::span<const saida::CampoCliente> dados)
{
    for (const saida::CampoCliente &c : dados)
        Poe(c.celula, c.data ? D(c.campo) : S(c.campo));
}

void LeiauteNotaAvulsa::PoeTotais(const OpcoesTotais &o)
{
    const char *valor = "###,###,##0.00";
    const QString zero = QStringLiteral("0,00");
    Poe("base_icms", o.icmsZerado ? zero : M(valor, o.baseSemIcms || V("IMPOSTO_ICMS") != 0 ? V("BASE_ICMS") : 0));
    Poe("icms", o.icmsZerado ? zero : M(valor, V("IMPOSTO_ICMS")));
    Poe("base_st", o.substituicaoZerada ? QStringLiteral("0,00") : M(valor, V("BASE_ICMS_SUBSTITUICAO")));
    Poe("icms_st", o.substituicaoZerada ? QStringLiteral("0,00") : M(valor, V("VALOR_ICMS_SUBSTITUICAO")));
    Poe("total_produtos", M(valor, V("TOTAL_PRODUTOS")));
    Poe("frete", o.freteDaCaixa ? CaixaFrete() : M(valor, V("FRETE")));
    Poe("seguro", QStringLiteral("0,00"));
    Poe("despesas", M(valor, V("DESPESAS_ACESSORIAS")));
    Poe("ipi", M(valor, V("VALOR_TOTAL_IPI")));
    Poe("total_nota", M(valor, V("VALOR_TOTAL")));
    Poe("transp_nome", o.proprio || !nota.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->IsNull()
                           ? S("RAZAO_SOCIAL_TRANSPORTADORA") : QString());
    Poe("transp_frete", S("TIPO_FRETE"));
    Poe("placa", S("PLACA_VEICULO"));
    QString cnpj = S("CGC_TRANSPORTADORA");
    if (o.cnpjTransportadora && cnpj.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        FormataCNPJ(cnpj);
    Poe("transp_cnpj", o.documentoPorTipo ? DocumentoTransportadora() : cnpj);
    Poe("transp_endereco", S("ENDERECO_TRANSPORTADORA"));
    const QString cidade = S("CIDADE_TRANSPORTADORA");
    Poe("transp_cidade", o.cidadeTransportadora ? cidade.left(o.cidadeTransportadora) : cidade);
    Poe("transp_uf", S("UF_TRANSPORTADORA"));
    Poe("transp_ie", S("INSCRICAO_ESTADUAL_TRANSP"));
    Poe("volumes", S("QUANTIDADE_VOLUMES"));
    Poe("especie", S("ESPECIE_VOLUMES"));
    if (o.marca)
        Poe("marca", S("MARCA"));
    Poe("peso_bruto", M(o.mascaraPeso, V("PESO_BRUTO")));
    Poe("peso_liquido", M(o.mascaraPeso, V("PESO_LIQUIDO")));
}

QString LeiauteNotaAvulsa::DocumentoTransportadora()
{
    TQuery tipo;
    AbreDaNota(tipo, QStringLiteral("SELECT e.tipo_entidade FROM erp_mat.nota_saida n "
                                    "JOIN erp_ven.transportadora t ON t.sequencial_transportadora = n.sequencial_transportadora "
                                    "JOIN erp_ven.entidade e ON e.id_entidade = t.id_entidade "
                                    "WHERE n.sequencial_nota_saida = :nota"));
    const QString documento = S("CGC_TRANSPORTADORA");
    const QString digitos = QString(documento).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString pessoa = S(tipo, "TIPO_ENTIDADE");
    if (digitos.isEmpty() || (pessoa != QLatin1String("J") && pessoa != QLatin1String("F")))
        return documento;
    return saida::DocumentoPorTipo(pessoa, digitos);
}

QString LeiauteNotaAvulsa::CaixaFrete() const
{
    return S("TIPO_FRETE") == QLatin1String("2") ? M("###,###,##0.00", V("FRETE")) : QStringLiteral("0,00");
}

// ---- cells and fields ------------------------------------------------------------------------

const Celula *LeiauteNotaAvulsa::CelulaDaFolha(std::string_view nome) const
{
    if (const Celula *c = saida::Procura(celulasDaNota, nome))
        return c;
    if (folha > 1 && modelo.continua)
        if (const Celula *c = saida::Procura(modelo.continua->seguintes, nome))
            return c;
    return saida::Procura(modelo.celulas, nome);
}

const Celula &LeiauteNotaAvulsa::C(std::string_view nome) const
{
    const Celula *c = CelulaDaFolha(nome);
    return c ? *c : saida::CelulaDe(modelo.celulas, nome);
}

void LeiauteNotaAvulsa::Poe(std::string_view nome, const QString &texto, int l, int coluna)
{
    if (const Celula *c = CelulaDaFolha(nome))
        saida::Imprime(rd, *c, texto, l, coluna);
}

QString LeiauteNotaAvulsa::S(const char *campo) const { return saida::TextoCampo(nota, campo); }
double LeiauteNotaAvulsa::V(const char *campo) const { return saida::ValorCampo(nota, campo); }
QString LeiauteNotaAvulsa::D(const char *campo) const { return saida::DataCampo(nota, campo); }

QString LeiauteNotaAvulsa::S(TQuery &q, const char *campo) { return saida::TextoCampo(q, campo); }
double LeiauteNotaAvulsa::V(TQuery &q, const char *campo) { return saida::ValorCampo(q, campo); }
QString LeiauteNotaAvulsa::D(TQuery &q, const char *campo) { return saida::DataCampo(q, campo); }

QString LeiauteNotaAvulsa::M(const char *mascara, double valor) { return FormatFloat(QString::fromLatin1(mascara), valor); }

}  // namespace avulsa
