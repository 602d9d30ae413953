// Casmelo's continuous form for agricultural goods: 66 lines at 12 cpi on the panel's RDprint3,
// one job for the run after the printer set-up (given up: nothing printed or written). The form
// draws the number the company's sequence gives (Max + 1 under the lock, the six-digit rule) or
// the one the user typed, but prints none; an invoice is marked printed with series '1' through
// Q_Atualiza_Nota (series 'U' with a typed number) and the stock entries of its order's lots take
// its number as their document, also when it is printed again.
//
// The invoice is addressed to the rural property it is delivered to, when it names one. Up to
// four titles in two slots a line on lines 17 and 18, their values in the titles' currency
// converted by its rate on the issue date. The band starts on line 21: a product a line, its
// observation (with its lots) on one or two condensed lines below it, kept on the product's
// sheet; rows without a product take no line. The band and the invoice's observations (from
// line 34, below the band when it reaches further) end on line 37: a longer invoice goes on over
// continuation sheets carrying the products' total (LeiauteFolhas.h), whose foot shows the order
// number and the company's registration and masks the total, carrier and volume boxes. The last
// sheet ends with the declaration on packaging and the place that takes back empty packaging,
// both texts of the firm kept in erp.leiaute_parametro.
#include "FormularioCasmelo.h"
#include "IndiceTitulo.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

#include "Format.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <algorithm>

namespace saida {
namespace {

using A = Alinha;
constexpr Modelo kModeloCasmelo{kPaginaCasmelo, kCasmelo, Trabalho::PorExecucao, 0, 0, true, 4, true};
constexpr RodapeFiscal kRodapeCasmelo{0, 0, 0, 0, true};
constexpr const char *kLeiaute = "ex_impressao_nota_saida_casmelo";

// Order number and the company's registration, on every sheet.
constexpr TextoPe kPeCasmelo[] = {
    PeCampo("pedido", "NUMERO_PEDIDO", "Nr. Pedido: "),
    PeParametro("registro", "registro_ministerio_agricultura"),
};
constexpr Folhas kFolhasCasmelo{.ultimaLinha = kUltimaLinhaCorpoCasmelo, .mascaras = kMascarasCasmelo, .saida = "A TRANSPORTAR....    ",
                                .entrada = "DE TRANSPORTE .....  ", .mascaraEntrada = "###,###,##0.00", .linhaEntrada = 22,
                                .pe = kPeCasmelo, .leiaute = kLeiaute};

// The header's cells of the print row but the client's document and address; the CFOP as stored.
constexpr Coluna kCabecalhoCasmelo[] = {
    ColunaFixa("xx", "XX"), ColunaCampo("natureza", "DESCRICAO_NATUREZA_OPERACAO"), ColunaCampo("cfop", "CODIGO_NATUREZA_OPERACAO"),
    ColunaCampo("razao_cliente", "RAZAO_SOCIAL_CLIENTE"), ColunaCampo("ie", "INSCRICAO_ESTADUAL_CLIENTE"),
};

// The panel's third printer; no amount in words; the header by its columns; no number ending in six zeros.
constexpr Opcoes kOpcoesCasmelo{.extenso = false, .impressora = &TF_Nota_Faturada::RDprint3, .cabecalho = kCabecalhoCasmelo,
                                .pulaSeisZeros = true};

class LeiauteCasmelo final : public ComOpcoes<LeiauteFolhasPedido> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    QString ConsultaNotas(const QString &selecao) override
    {
        // The invoice is addressed to its rural property when it names one (address, city, state
        // and the producer's registration), else to the client. The driver is the one typed on
        // the order's load list, else its employee. Its own statement, not the panel's row: the
        // carrier's address and registration, the client's document also abroad, the property
        // taking the whole address (Valdrino's takes it field by field).
        return QStringLiteral(
                   "/*PRG#6467*/ SELECT n.sequencial_nota_saida, n.nota_saida, n.situacao, n.data_saida, n.data_emissao,\n"
                   " n.total_produtos, n.valor_total, n.observacoes, n.desconto, n.frete, n.despesas_acessorias, n.observacoes_corpo,\n"
                   " n.observacoes_adicionais, n.quantidade_volumes, n.especie_volumes, n.marca,\n"
                   " CASE WHEN n.tipo_frete = 'C' THEN '1' ELSE '2' END AS tipo_frete, n.peso_bruto, n.peso_liquido,\n"
                   " p.codigo_empresa, p.sequencial_pedido, p.pedido_cliente, p.observacao_nota, p.desconto_especial, p.numero_pedido,\n"
                   " cl.razao_social AS razao_social_cliente, regexp_replace(cl.cgc, '[^0-9]', '', 'g') AS cgc_cliente,\n"
                   " cl.tipo_pessoa, cl.suframa,\n"
                   " CASE WHEN pr.id_propriedade_rural IS NULL THEN trim(coalesce(cl.endereco, '') || ' ' || coalesce(cl.numero, ''))\n"
                   "   ELSE coalesce(pr.nome, '') || '-' || coalesce(pr.endereco, '') END AS endereco_cliente,\n"
                   " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.bairro ELSE ' ' END AS bairro_cliente,\n"
                   " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.inscricao_estadual ELSE pr.inscricao_produtor END"
                   " AS inscricao_estadual_cliente,\n"
                   " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.cidade ELSE pr.cidade END AS cidade_cliente,\n"
                   " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.cep ELSE pr.cep END AS cep_cliente,\n"
                   " CASE WHEN pr.id_propriedade_rural IS NULL THEN cl.uf ELSE pr.uf END AS uf_cliente,\n"
                   " n.sequencial_transportadora, coalesce(t.razao_social, 'O PROPRIO') AS razao_social_transportadora,\n"
                   " trim(coalesce(t.endereco, '') || ' ' || coalesce(t.numero, '')) AS endereco_transportadora,\n"
                   " t.bairro AS bairro_transportadora, t.cidade AS cidade_transportadora, t.uf AS uf_transportadora,\n"
                   " t.cgc AS cgc_transportadora, t.inscricao_estadual AS inscricao_estadual_transp, r.placa_veiculo,\n"
                   " coalesce(r.nome_motorista, f.nome) AS nome_motorista,\n"
                   " coalesce(t.razao_social, 'O PROPRIO') || ' - ' || coalesce(r.nome_motorista, f.nome, '') AS transportatora_e_motorista,\n"
                   " erp_ven.codigo_natureza(n.sequencial_nota_saida) AS codigo_natureza_operacao,\n"
                   " erp_ven.descricao_natureza(n.sequencial_nota_saida) AS descricao_natureza_operacao,\n"
                   " erp_fis.base_icms(n.sequencial_nota_saida) AS base_icms, erp_fis.valor_icms(n.sequencial_nota_saida) AS imposto_icms,\n"
                   " erp_fis.valor_ipi(n.sequencial_nota_saida) AS valor_total_ipi\n"
                   "FROM erp_mat.nota_saida n\n"
                   " JOIN erp_fin.cliente cl ON cl.codigo_cliente = n.codigo_cliente\n"
                   " JOIN erp_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido\n"
                   " LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = n.sequencial_transportadora\n"
                   " LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio\n"
                   " LEFT JOIN erp_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista\n"
                   " LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = n.id_propriedade_rural\n"
                   "WHERE 1 = 1") +
               selecao + QStringLiteral("\n ORDER BY n.nota_saida");
    }

    // The rate that converts the titles' values: 1 for titles in reais or in no currency.
    double FatorIndice()
    {
        TQuery &q = m_indice;
        q.Close();
        Consulta(q, QStringLiteral(
            "SELECT /*PRG#6467*/ erp_fin.valor_indice(t.codigo_indice, :p_data_base) valor_indice, i.descricao"
            " FROM erp_fin.titulo_receber t, erp_mat.nota_saida n, erp_ven.pedido p, erp_fin.indice i,"
            " erp_fin.relacionamento_titulo_receber r"
            " WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber AND r.sequencial_pedido = p.sequencial_pedido"
            " AND p.sequencial_pedido = n.sequencial_pedido AND t.codigo_indice = i.codigo_indice"
            " AND n.sequencial_nota_saida = :p_sequencial_nota_saida"));
        q.ParamByName(QStringLiteral("p_data_base"))->SetAsDateTime(nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        q.ParamByName(QStringLiteral("p_sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        return saida::FatorIndice(q, D("DATA_EMISSAO"), S("NOTA_SAIDA"));
    }

    // Slots 1 and 2 on the left of lines 17 and 18, 3 and 4 on their right: down, then across,
    // unlike the titles side by side of the frame; a fifth title has no room.
    void Titulos() override
    {
        TQuery &t = AbreTitulosNota();
        const double fator = t.IsEmpty() ? 1 : FatorIndice();
        for (int n = 1; !t.Eof() && n <= modelo.vagasTitulos; t.Next(), ++n)
            PoeTituloNota(n, 0, fator);
        t.Close();
    }

    // Discounts, tax-group and invoice observations of the item rows print nothing here.
    bool Salta(TQuery &q) override { return q.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsLargeInt() == 0; }

    void Linha(TQuery &q) override { LinhaProduto(q); }

    // The product's observation: up to 55 characters on one line, a longer one on two (55 and
    // 120 characters; the rest has no room).
    static QStringList PedacosObservacao(const QString &texto)
    {
        return texto.size() <= 55 ? (texto.isEmpty() ? QStringList{} : QStringList{texto}) : QStringList{texto.left(55), texto.mid(55, 120)};
    }

    void LinhaProduto(TQuery &q) override
    {
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        const QStringList observacao = PedacosObservacao(f("OBSERVACAO_PRODUTO")->AsString());
        // The row and its observation's lines stay on one sheet, so the row is carried with them.
        Reserva(1 + int(observacao.size()));
        LinhaItemPedido(q, (f("NOME_PRODUTO")->AsString().left(25) + QLatin1Char('/') + f("NOME_LINHA")->AsString().left(20)).left(50),
                        "#,##0.000000");
        for (const QString &pedaco : observacao) {
            Avanca();
            Poe("item_observacao", pedaco, linha);
        }
    }

    // The invoice's observations one a line from line 34 (below the band when it reaches
    // further), each wrapped at the form's width; a full sheet goes on on the next one. Unlike the
    // sheets' frame, which cuts a text at the width, the text breaks between words.
    void Observacoes() override
    {
        TQuery &q = p.Q_Obs_Casmelo;
        q.Close();
        Consulta(q, q.SQL.Text());
        q.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        linha = std::max(linha, kPrimeiraObservacaoCasmelo - 1);
        const int largura = C("observacao").largura;
        for (; !q.Eof(); q.Next()) {
            // A text that fits keeps its own spacing (the ICMS-ST lines are laid out in columns).
            const QString texto = JuntaLinhas(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
            for (const QString &pedaco : texto.size() <= largura ? QStringList{texto} : QuebraTexto(texto, largura)) {
                Avanca();
                linha = std::max(linha, kPrimeiraObservacaoCasmelo);
                Poe("observacao", pedaco, linha);
            }
        }
        q.Close();
    }

    // Neither ICMS-ST, expenses nor IPI on this form: those boxes show "0,00".
    void Totais() override { PoeTotais({.substituicao = false, .despesas = false, .ipi = false}); }

    QString NomeTransportador() const override { return S("TRANSPORTATORA_E_MOTORISTA"); }

    void Rodape() override
    {
        int l = C("observacao_nota").linha;
        ImprimeQuebrado("observacao_nota", S("OBSERVACAO_NOTA"), l);
        QStringList declaracao = DeclaracaoCasmelo(ParametroDoLeiaute(kLeiaute, "local_devolucao_embalagem"));
        std::transform(declaracao.begin(), declaracao.end(), declaracao.begin(), RetiraCaracteresEspeciais);
        PoeLinhas("declaracao", declaracao);
    }

    // The stock entries of the lots of the order's items take the invoice's number as their document.
    void DocumentoLotes()
    {
        TQuery &u = m_lotes;
        Consulta(u, QStringLiteral(
            "/*PRG#6467*/ UPDATE erp_ven.conta_corrente_produto SET documento = :nota_saida WHERE seq_conta_corrente IN ("
            "/*PRG#6467*/ SELECT l.sequencial_conta_corrente FROM erp_ven.item_pedido_lote l JOIN erp_ven.item_pedido i"
            " ON i.sequencial_item_pedido = l.sequencial_item_pedido WHERE i.sequencial_pedido = :sequencial_pedido)"));
        u.ParamByName(QStringLiteral("nota_saida"))->SetAsString(QString::number(qint64(numero)));
        u.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
        u.ExecSQL();
    }

    // The invoice takes its number, its titles theirs, before anything prints (the titles show
    // their new numbers), in the run's transaction: kept only when the job reaches the printer.
    void ImprimeNota() override
    {
        if (marca) {
            if (p.controla_formulario == 0)
                LeiauteNotaSaida::Marca();
            else
                MarcaImpressa(true, "/*PRG#6467*/");
        }
        LeiauteFolhas::ImprimeNota();
        DocumentoLotes();  // also for an invoice printed again, with its own number
    }

    void Marca() override {}  // done before printing

private:
    TQuery m_indice, m_lotes;  // prepared once for the run
};

}  // namespace

QString LocalDevolucaoCasmelo(const char *leiaute)
{
    struct Textos : LeiauteNotaSaida {
        using LeiauteNotaSaida::Parametro;
    };
    return Textos::Parametro(leiaute, "local_devolucao_embalagem");
}

}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaCasmelo, saida::LeiauteCasmelo, saida::kOpcoesCasmelo, saida::kModeloCasmelo, saida::kRodapeCasmelo, saida::kFolhasCasmelo)
