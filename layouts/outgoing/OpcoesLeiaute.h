#pragma once
// Steps a form changes by a value instead of by code. `ComOpcoes<Frame>` is the frame `Frame`
// (LeiauteNotaSaida or one of its families) with these steps read from the form's `Opcoes`: the
// layouts that print other companies' invoices, no amount in words, the ICMS-ST boxes at "0,00",
// the weight column by a mask of the net weight, a printer of the panel of its own, the marking
// asked with the totals, titles flowing along the lines (PassosTitulos.h), side by side or none,
// the panel's item statement of the form and blank lines under the item band. A form whose steps
// are all values is its tables, its `Opcoes` and the frame.
#include "LeiauteNotaSaida.h"
#include "PassosLeituras.h"
#include "PassosTitulos.h"

#include "TField.h"
#include "TQuery.h"

#include <memory>
#include <span>

class TF_Nota_Faturada;
class TRDprint;

namespace saida {

// The invoices of company `empresa` print on the layout `leiaute` makes for the panel.
struct LeiauteDaEmpresa {
    qint64 empresa;
    std::unique_ptr<LeiauteNotaSaida> (*leiaute)(TF_Nota_Faturada &painel);
};

// The layout of class `L` for the panel, built from the form's values (`L(painel, valores...)`);
// for the tables of LeiauteDaEmpresa.
template <class L, const auto &...valores>
std::unique_ptr<LeiauteNotaSaida> Cria(TF_Nota_Faturada &painel)
{
    return std::make_unique<L>(painel, valores...);
}

// The panel's printer `impressora`.
TRDprint &ImpressoraDoPainel(TF_Nota_Faturada &painel, TRDprint *TF_Nota_Faturada::*impressora);
// The statement of the panel's query `consulta`.
QString ConsultaDoPainel(TF_Nota_Faturada &painel, TQuery TF_Nota_Faturada::*consulta);

struct Opcoes {
    std::span<const LeiauteDaEmpresa> empresas = {};  // companies whose invoices print on another layout
    bool extenso = true;                // false: no amount in words
    bool substituicao = true;           // false: the ICMS-ST boxes show "0,00"
    const char *mascaraPeso = nullptr;  // the weight column: the net weight by this mask (nullptr: the frame's)
    TRDprint *TF_Nota_Faturada::*impressora = nullptr;  // the panel's printer of the form (nullptr: the frame's)
    bool marcaComOsTotais = false;      // see LeiauteNotaSaida::MarcaComOsTotais
    int linhasAposItens = 0;            // blank lines under the item band, before the observations
    // The header instead of the frame's: these columns of the print row, then the customer's
    // document (DocumentoCliente) and data (DadosCliente).
    std::span<const Coluna> cabecalho = {};
    bool pulaSeisZeros = false;  // see LeiauteNotaSaida::PulaSeisZeros
    // The titles, renumbered, flow along the lines of cell "titulos" where these positions put
    // them; when they do not fit, the message `parcelasDemais` stops the run, nothing printed.
    PosicoesParcelas parcelasCorridas = nullptr;
    const char *parcelasDemais = nullptr;
    // The titles side by side, as many a line as these slots (LeiauteNotaSaida::TitulosLadoALado).
    std::span<const char *const> titulosLadoALado = {};
    bool titulosDaNota = false;  // those side by side are the invoice's of Q_TituloNota, with their numbers
    bool titulos = true;  // false: no titles
    TQuery TF_Nota_Faturada::*itens = nullptr;  // the panel's query whose statement reads the band (nullptr: the frame's)
    // The band read by the billing method (ItensDoMetodo, compared without the blanks around it):
    // Q_Item_Nota_MetodoC for these methods, Q_Item_Nota for the others (empty: the frame's).
    std::span<const char *const> metodosItens = {};
    // Every row of the band a product row, whatever kind it is (a statement of product items
    // only, whose rows without a product have no text or observation columns).
    bool soProdutos = false;
};

template <class Frame>
class ComOpcoes : public Frame {
public:
    // The frame's own values follow the options: ComOpcoes<LeiauteRodapeFiscal>(painel, opcoes, modelo, rodape).
    template <class... Valores>
    ComOpcoes(TF_Nota_Faturada &painel, const Opcoes &opcoes, const Valores &...valores)
        : Frame(painel, valores...), opcoes(opcoes)
    {
    }

protected:
    std::unique_ptr<LeiauteNotaSaida> Variante(qint64 empresa) override
    {
        for (const LeiauteDaEmpresa &e : opcoes.empresas)
            if (e.empresa == empresa)
                return e.leiaute(this->p);
        return Frame::Variante(empresa);
    }
    TRDprint &Impressora() override { return opcoes.impressora ? ImpressoraDoPainel(this->p, opcoes.impressora) : Frame::Impressora(); }
    void Extenso() override
    {
        if (opcoes.extenso)
            Frame::Extenso();
    }
    bool MostraSubstituicao() const override { return opcoes.substituicao && Frame::MostraSubstituicao(); }
    QString PesoItem(TQuery &item) override
    {
        if (!opcoes.mascaraPeso)
            return Frame::PesoItem(item);
        return this->M(opcoes.mascaraPeso, item.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat());
    }
    bool MarcaComOsTotais() const override { return opcoes.marcaComOsTotais || Frame::MarcaComOsTotais(); }
    void Cabecalho() override
    {
        if (opcoes.cabecalho.empty())
            return Frame::Cabecalho();
        this->PoeColunas(this->nota, opcoes.cabecalho);
        this->Poe("cnpj", this->DocumentoCliente());
        this->DadosCliente();
    }
    bool PulaSeisZeros() const override { return opcoes.pulaSeisZeros || Frame::PulaSeisZeros(); }
    void Itens() override
    {
        Frame::Itens();
        this->linha += opcoes.linhasAposItens;
    }
    QString ConsultaItens() override
    {
        if (!opcoes.metodosItens.empty())
            return ItensDoMetodo(this->p, opcoes.metodosItens, true);
        return opcoes.itens ? ConsultaDoPainel(this->p, opcoes.itens) : Frame::ConsultaItens();
    }
    void Linha(TQuery &item) override { opcoes.soProdutos ? this->LinhaProduto(item) : Frame::Linha(item); }
    void Titulos() override
    {
        if (!opcoes.titulos)
            return;
        if (!opcoes.titulosLadoALado.empty())
            return opcoes.titulosDaNota ? this->TitulosDaNotaLadoALado(opcoes.titulosLadoALado)
                                        : this->TitulosLadoALado(opcoes.titulosLadoALado);
        if (!opcoes.parcelasCorridas)
            return Frame::Titulos();
        this->RenumeraTitulos();
        PoeParcelasCorridas(TextosParcelas(this->p, this->V("SEQUENCIAL_NOTA_SAIDA")), opcoes.parcelasCorridas, opcoes.parcelasDemais,
                            [this](int l, int c, const QString &t) { this->PoeNaArea("titulos", l, c, t); });
    }

    const Opcoes &opcoes;
};

}  // namespace saida

// The export routine `rotina` (LeiautesNotaSaida.h) of a form that is the frame's kind `Leiaute`
// (a frame, one of its families or ComOpcoes of one) built with the form's values, run on the
// invoiced-notes panel; written at file scope, e.g.
//   ERP_NOTA_SAIDA(ImprimeNotaSaidaGimbrel, saida::LeiauteRodapeFiscal, saida::kModeloGimbrel, saida::kRodapeGimbrel)
#define ERP_NOTA_SAIDA(rotina, Leiaute, ...) \
    void rotina(TF_Nota_Faturada **painel) { Leiaute(**painel, __VA_ARGS__).Executa(); }
