#include "U_CEP.h"

#include "Buttons.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "IntegracaoComum.h"
#include "Menus.h"
#include "Soap.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>

using namespace integracao;

QPointer<TF_CEP> F_CEP;

const QString TF_CEP::Namespace = QStringLiteral("urn:U_SDM-ISDMCep");
const QString TF_CEP::ActionTemplate = QStringLiteral("urn:U_SDM-ISDMCep#%operationName%");

namespace {
constexpr int TempoLimiteCep = 15000;

QString ComTraco(const QString &cep)
{
    return cep.size() >= 5 ? cep.left(5) + QLatin1Char('-') + cep.mid(5) : cep;
}

QList<QMap<QString, QString>> Entradas(const QString &operacao, const QList<erp::net::soap::Argument> &args)
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString endereco = settings.value(QStringLiteral("CEP/Endereco")).toString().trimmed();
    if (endereco.isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço de CEP não configurado."));
    const erp::net::soap::Call c = erp::net::soap::Send(
        QUrl(endereco), erp::net::soap::Action(TF_CEP::ActionTemplate, operacao),
        erp::net::soap::Envelope(TF_CEP::Namespace, operacao, args), TempoLimiteCep,
        erp::net::PermiteHttpSemTls());
    if (!c.ok())
        throw Exception(c.errorText());
    QList<QMap<QString, QString>> out;
    const QDomElement lista = c.reply.response.firstChildElement();
    for (const QDomElement &item : erp::net::soap::Children(lista))
        out.append(erp::net::soap::Struct(item));
    return out;
}
}  // namespace

TF_CEP::TF_CEP(QObject *AOwner) : TF_Base_Form(AOwner)
{
    SetName(QStringLiteral("F_CEP"));
    SetCaption(QStringLiteral("Pesquisa CEP"));
    auto *barra = new QWidget(this);
    auto *botoes = new QHBoxLayout(barra);
    B_OK = new TSpeedButton(barra, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(barra, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Localiza = new TSpeedButton(barra, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    botoes->addWidget(B_Localiza);
    botoes->addStretch();
    ClientLayout()->addWidget(barra);
    auto *campos = new QWidget(this);
    auto *form = new QFormLayout(campos);
    edtMunic = new TEdit(campos, QStringLiteral("edtMunic"));
    edtUf = new TEdit(campos, QStringLiteral("edtUf"));
    edtEnd = new TEdit(campos, QStringLiteral("edtEnd"));
    edtBairro = new TEdit(campos, QStringLiteral("edtBairro"));
    spnLimite = new QSpinBox(campos);
    spnLimite->setObjectName(QStringLiteral("spnLimite"));
    spnLimite->setRange(1, 9999);
    spnLimite->setValue(30);
    form->addRow(QStringLiteral("Município"), edtMunic);
    form->addRow(QStringLiteral("UF"), edtUf);
    form->addRow(QStringLiteral("Endereço"), edtEnd);
    form->addRow(QStringLiteral("Bairro"), edtBairro);
    form->addRow(QStringLiteral("Limitar ao máximo"), spnLimite);
    ClientLayout()->addWidget(campos);
    CDS = new QTableWidget(0, 5, this);
    CDS->setObjectName(QStringLiteral("CDS"));
    CDS->setHorizontalHeaderLabels({QStringLiteral("CEP"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
                                    QStringLiteral("Municipio"), QStringLiteral("UF")});
    CDS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CDS->setSelectionBehavior(QAbstractItemView::SelectRows);
    CDS->setSelectionMode(QAbstractItemView::SingleSelection);
    ClientLayout()->addWidget(CDS, 1);
    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    PopupMenu1->Add(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"))->OnClick =
        Handler(this, &TF_CEP::B_LocalizaClick);
    PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"))->OnClick = Handler(this, &TF_CEP::B_OKClick);
    PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"))->OnClick =
        Handler(this, &TF_CEP::B_CancelaClick);
    B_OK->OnClick = Handler(this, &TF_CEP::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_CEP::B_CancelaClick);
    B_Localiza->OnClick = Handler(this, &TF_CEP::B_LocalizaClick);
    connectHandler(CDS, &QTableWidget::cellDoubleClicked, this, [this] { B_OK->Click(); });
}

void TF_CEP::Inicializa()
{
    Dados = TDadosCEP{};
}

QString TF_CEP::InformacaoSessao() const
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    return settings.value(QStringLiteral("CEP/Identificacao")).toString();
}

int TF_CEP::Consulta(const QString &pCEP)
{
    if (pCEP.size() != 9 || pCEP.at(5) != QLatin1Char('-'))
        return -1;
    Inicializa();
    const QString cep = pCEP.left(5) + pCEP.mid(6);
    try {
        const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
        const auto entradas = Entradas(QStringLiteral("ConsultaCep"),
                                       {{QStringLiteral("pHashAut"), settings.value(QStringLiteral("CEP/HashAut")).toString()},
                                        {QStringLiteral("cep"), cep},
                                        {QStringLiteral("pInfo"), InformacaoSessao()}});
        if (entradas.isEmpty())
            return -1;
        const auto &e = entradas.first();
        Dados.CodigoMunicipio = e.value(QStringLiteral("cod_munic"));
        Dados.CEP = ComTraco(e.value(QStringLiteral("cep")));
        Dados.Endereco = e.value(QStringLiteral("endereco"));
        Dados.UF = e.value(QStringLiteral("uf"));
        Dados.Municipio = e.value(QStringLiteral("nome_munic"));
        Dados.Bairro = e.value(QStringLiteral("bairro"));
        SincronizaTabelas();
        return 0;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        qWarning("Consulta de CEP falhou: %s", qPrintable(e.Message()));
        return 9;
    }
}

void TF_CEP::SincronizaTabelas()
{
    const QVariant cidade = Valor(kDataBase,
        QStringLiteral("SELECT id_cidade FROM erp_fin.cidade WHERE uf = :UF AND descricao = :DESCRICAO ORDER BY id_cidade LIMIT 1"),
        {{QStringLiteral("UF"), Dados.UF}, {QStringLiteral("DESCRICAO"), Dados.Municipio}});
    if (!cidade.isNull()) {
        Dados.IDCidade = cidade.toDouble();
    } else {
        const qint64 id = Valor(kDataBase, QStringLiteral("SELECT nextval('erp_fin.sq_cidade')")).toLongLong();
        Dados.IDCidade = double(id);
        bool numero = false;
        const qint64 ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
        Executa(kDataBase,
                QStringLiteral("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)\n"
                               "VALUES (:ID, :ID, :DESCRICAO, :UF, :IBGE)"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("DESCRICAO"), Dados.Municipio},
                 {QStringLiteral("UF"), Dados.UF}, {QStringLiteral("IBGE"), numero ? QVariant(ibge) : QVariant()}});
    }
    if (Valor(kDataBase, QStringLiteral("SELECT 1 FROM erp_fin.cep WHERE cep = :CEP"),
              {{QStringLiteral("CEP"), Dados.CEP}}).isNull())
        Executa(kDataBase,
                QStringLiteral("INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES (:CEP, :LOGRADOURO, :CIDADE, :BAIRRO)"),
                {{QStringLiteral("CEP"), Dados.CEP}, {QStringLiteral("LOGRADOURO"), Dados.Endereco},
                 {QStringLiteral("CIDADE"), qint64(Dados.IDCidade)}, {QStringLiteral("BAIRRO"), Dados.Bairro}});
}

void TF_CEP::B_LocalizaClick(TObject *)
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const auto entradas = Entradas(QStringLiteral("ConsultaEndereco"),
                                   {{QStringLiteral("pHashAut"), settings.value(QStringLiteral("CEP/HashAut")).toString()},
                                    {QStringLiteral("endereco"), edtEnd->Text()},
                                    {QStringLiteral("bairro"), edtBairro->Text()},
                                    {QStringLiteral("nome_munic"), edtMunic->Text()},
                                    {QStringLiteral("uf"), edtUf->Text()},
                                    {QStringLiteral("limit"), spnLimite->value()},
                                    {QStringLiteral("pInfo"), InformacaoSessao()}});
    CDS->setRowCount(0);
    for (const auto &e : entradas) {
        const int linha = CDS->rowCount();
        CDS->insertRow(linha);
        const QStringList valores = {ComTraco(e.value(QStringLiteral("cep"))), e.value(QStringLiteral("endereco")),
                                     e.value(QStringLiteral("bairro")), e.value(QStringLiteral("nome_munic")),
                                     e.value(QStringLiteral("uf"))};
        for (int c = 0; c < valores.size(); ++c)
            CDS->setItem(linha, c, new QTableWidgetItem(valores[c]));
    }
    if (CDS->rowCount() > 0)
        CDS->selectRow(0);
    CDS->setFocus();
}

void TF_CEP::B_OKClick(TObject *)
{
    SetModalResult(mrOk);
}

void TF_CEP::B_CancelaClick(TObject *)
{
    SetModalResult(mrCancel);
}

int TF_CEP::Pesquisa()
{
    if (ShowModal() != mrOk)
        return -2;
    const int linha = CDS->currentRow();
    if (linha < 0 || !CDS->item(linha, 0))
        return -2;
    return Consulta(CDS->item(linha, 0)->text());
}
